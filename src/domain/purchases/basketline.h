#pragma once

#include "data/row.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

// One line of the purchase basket: a map from column name to value. A line
// made by adding a product holds the product's `products2` row with every
// column, plus `quantity`; a line of a saved invoice loaded for editing
// holds the saved `buyprod` columns with the product's current prices,
// unit and stock beside them. Every reader and writer of the purchase
// screen, the postings and the prints goes through the named accessors
// below; the other columns are carried as they came.
namespace purchases {

// The keys every line carries.
namespace key {
inline const QString quantity = QStringLiteral("quantity");
inline const QString priceCost = QStringLiteral("price_cost");
inline const QString productId = QStringLiteral("product_id");
inline const QString productName = QStringLiteral("product_name");
inline const QString productPrice = QStringLiteral("product_price");
inline const QString productPrice2 = QStringLiteral("product_price2");
inline const QString productPrice3 = QStringLiteral("product_price3");
inline const QString priceUnit = QStringLiteral("price_unit");
inline const QString productQuantity = QStringLiteral("product_quantity");
inline const QString dateLim = QStringLiteral("Date_lim");
inline const QString productBrc = QStringLiteral("product_brc");
// Only on a loaded saved line.
inline const QString currentStock = QStringLiteral("p2_product_quantity");
inline const QString beyId = QStringLiteral("bey_id");
inline const QString factbId = QStringLiteral("factb_id");
inline const QString costTotal = QStringLiteral("cost_total");
inline const QString productTax = QStringLiteral("product_tax");
} // namespace key

class BasketLine {
public:
    BasketLine() = default;

    // An added product: {"quantity": 1.0} followed by every column of the
    // product's row.
    static BasketLine fromProduct(const Row& product);

    // A line of a saved invoice: a `buyprod` row read with the product's
    // stock as `p2_product_quantity` and its current three prices and unit
    // (null when the product no longer exists). Empty or unreadable values
    // become the defaults of the loaded line: quantity 1, cost 0, ids 0,
    // names and units the empty text, prices and stock 0.
    static BasketLine fromSavedLine(const Row& saved);

    qint64 productId() const;
    QString productName() const;
    double quantity() const;
    double cost() const;
    // Sale price 1, 2 or 3 (`product_price`, `product_price2`,
    // `product_price3`).
    double price(int level) const;
    QString unit() const;
    // The product's stock when the line was made (0.0 on a loaded line).
    double stock() const;
    // The expiry date, "null" for none; the empty text when the line has
    // none (a loaded line).
    QString expiry() const;
    // The main barcode (`product_brc`), 0 on a loaded line.
    qint64 barcode() const;
    // A service ("خدمة" or "Service") keeps no stock.
    bool isService() const;

    void setQuantity(double quantity);
    void setCost(double cost);
    void setPrice(int level, double price);
    void setName(const QString& name);
    void setExpiry(const QString& date);

    // Any column, as the line holds it.
    QVariant value(const QString& name) const { return m_values.value(name); }
    bool contains(const QString& name) const { return m_values.contains(name); }
    void set(const QString& name, const QVariant& value) { m_values.set(name, value); }
    const Row& values() const { return m_values; }
    QVariantMap toMap() const { return m_values.toMap(); }

private:
    static const QString& priceKey(int level);

    Row m_values;
};

} // namespace purchases
