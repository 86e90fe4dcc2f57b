#pragma once

// The two kinds of party the shop keeps an account with.
namespace parties {

enum class Party {
    Client,   // `amil`, sales invoices `fact`, vouchers `sandam`
    Supplier, // `resc`, purchase invoices `factb`, vouchers `sandmo`
};

} // namespace parties
