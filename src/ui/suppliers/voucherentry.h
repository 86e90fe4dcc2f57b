#pragma once

#include <optional>

class PaymentDialog;

namespace voucherentry {

// Checks what a supplier voucher dialog holds before it posts, and says
// what stops it under its field: false when something does. `most` is the
// most the amount may be, none for no limit.
bool passes(PaymentDialog& dialog, std::optional<double> most = std::nullopt);

} // namespace voucherentry
