#pragma once

#include <QList>
#include <QtGlobal>

// How an invoice posted again moves stock: by what its new lines hold less
// what its saved lines held, product by product, so that each product's
// stock changes once by the difference and never twice. Sales and
// purchases net alike; only the sign of the change is theirs.
namespace posting {

struct StockLine {
    qint64 productId = 0;
    double quantity = 0;
    bool service = false; // keeps no stock
};

struct StockQuantity {
    qint64 productId = 0;
    double quantity = 0;
};

struct StockNetting {
    // One per new line that keeps stock, in line order: its quantity less
    // what the saved lines of its product held. The first line of a product
    // claims every saved line of it; later lines claim nothing.
    QList<StockQuantity> perLine;
    // The saved products no new line claimed, one per product with its
    // summed quantity; services are left out.
    QList<StockQuantity> unclaimed;
};

// Quantities are cut toward zero to 3 decimals after the netting.
StockNetting netAgainstSaved(const QList<StockLine>& lines, const QList<StockLine>& saved);

} // namespace posting
