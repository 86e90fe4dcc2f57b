#pragma once

#include "data/sqldb.h"
#include "domain/sales/saleinput.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <optional>

#include <gtest/gtest.h>

// The rows most tests start from, one call each instead of an INSERT of
// their own: a product, a client and a supplier written into the bound data
// file, and a sale posted through the program's own posting. A test names only the fields that matter to it:
//     const qint64 milk = support::newProduct({.name = "Milk", .price = 100, .stock = 10});
//     support::postSale(db, {.lines = {{milk, 2}}, .client = amina});
namespace support {

// A test on a new data file as its first start leaves it: schema, seeds,
// repairs and indexes.
class CounterFileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QTemporaryDir m_dir;
    SqlDb m_db;
};

// A product written straight into `products2` with its main `Barcode` row,
// so that a test can also give a price or a unit the product forms would
// refuse (no second price, a price stored as text).
struct Product {
    QString name = QStringLiteral("منتج");
    qint64 barcode = 0;     // the main barcode, stored as given
    QVariant price = 10.0;  // sale price, level 1
    QVariant price2 = 12.0; // levels 2 and 3
    QVariant price3 = 14.0;
    double cost = 5.0;
    double stock = 0;
    QString unit = QStringLiteral(" "); // " " none; "خدمة" a service
    qint64 superunit = 0;   // the pack product's id, 0 for none
    QVariant unitval = 1.0; // on a pack: pieces in one pack
    qint64 tax = 0;         // `tax_id` of `taxes`, 0 none
    int state = 0;          // 1 frozen
    int visibl = 0;
    QVariant classname = QStringLiteral(""); // null for a product stored without one
    int isfav = 0;
    double stockLimit = 0;  // `product_qnlim`, 0 none
    QString expiry = QStringLiteral("null"); // `Date_lim` "yyyy-MM-dd"
};

// The product and its main barcode; gives the product's number.
qint64 newProduct(const Product& p = {});

// Inserts a tax rate; gives its id.
qint64 addTaxRate(double rate);

// Stores the last price of a client for a product (`prix` may be null).
void setLastPrice(qint64 clientId, qint64 productId, const QVariant& prix);

// Sets one option switch of the settings row.
void setShopSwitch(const QString& column, int value);

struct Client {
    QString name = QStringLiteral("زبون");
    double balance = 0;     // `rasif`: above 0 the shop owes the client
    int priceMode = 1;      // `prix`: 0 the counter's level, 1 to 3 a level, 4 the last price
    QVariant creditLimit{}; // `amil_sqf`, none unless given
    QVariant termDays{};    // `amil_days`, none unless given (the late payers' alert reads it)
    QString phone{};        // none unless given
};

// Gives the client's number.
qint64 newClient(const Client& c = {});

struct Supplier {
    QString name = QStringLiteral("مورد");
    double balance = 0; // `rasrec`: above 0 the shop owes the supplier
    QString phone{};    // none unless given
};

// Gives the supplier's number.
qint64 newSupplier(const Supplier& s = {});

struct SaleItem {
    qint64 product = 0;
    double quantity = 1;
    std::optional<double> price{}; // of one piece; none: the product's level-1 price
    double discount = 0;         // of one piece
};

struct CounterSale {
    QList<SaleItem> lines;
    qint64 client = 0;               // a picked client, 0 none
    sales::PayType type = sales::PayType::Cash;
    std::optional<double> paid;      // none: nothing on credit, what is owed otherwise
    double headerDiscount = 0;
    bool cashBoxOn = true;
    QString date = QStringLiteral("2024-05-01");
    QString time = QStringLiteral("10:15:00");
    QString note{};
    qint64 userId = 0;
};

// The cart line the counter makes of a product: its row as stored, the
// price of one piece and its tax at the product's rate.
CartLine cartLine(SqlDb& db, const SaleItem& line);

// The input the Pay dialog hands to the posting for `sale`, at the shop's
// decimals (`pos::decimalplaces`) and its tax rates.
sales::SaleInput saleInput(SqlDb& db, const CounterSale& sale);

// Posts `sale` through sales::postSale; a refused posting fails the test
// and gives an empty result.
sales::SalePosted postSale(SqlDb& db, const CounterSale& sale);

} // namespace support
