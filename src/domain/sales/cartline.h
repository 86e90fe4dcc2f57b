#pragma once

#include "data/row.h"

#include <QVariantMap>

// One line of the counter's cart: the product's `products2` row as it was
// read, plus what the counter adds to it. Parked carts store a line as one
// map of all of these (the row's columns and the five keys below).
struct CartLine {
    Row product;            // every column of the product's row
    double proprix = 0.0;   // kept for the stored form; always 0.0 when added
    double rimis = 0.0;     // discount of one piece
    double Tax = 0.0;       // tax of one piece
    double ppp = 0.0;       // price of one piece
    double quantity = 1.0;

    qint64 productId() const { return product.integer(QStringLiteral("product_id")); }
    QString productName() const { return product.text(QStringLiteral("product_name")); }
    QString unit() const { return product.text(QStringLiteral("price_unit")); }
    // The product's main barcode (`product_brc`).
    qint64 productBarcode() const { return product.integer(QStringLiteral("product_brc")); }
    // The product's tax id (`TAX`, 0 for none).
    qint64 taxId() const { return product.integer(QStringLiteral("TAX")); }
    // A service ("خدمة" or "Service") keeps no stock.
    bool isService() const;

    // The stored form: the row's columns, then "proprix", "rimis", "Tax",
    // "ppp" and "quantity".
    QVariantMap toMap() const;
    static CartLine fromMap(const QVariantMap& map);
};
