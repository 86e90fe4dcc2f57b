#pragma once

#include "domain/sales/saleinput.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class SqlDb;

// The rows most tests start from, one call each instead of an INSERT of
// their own: a product, a client and a supplier written into the bound data
// file as their forms leave them, and a sale posted through the program's
// own posting. A test names only the fields that matter to it:
//     const qint64 milk = support::newProduct({.name = "Milk", .price = 100, .stock = 10});
//     support::postSale(db, {.lines = {{milk, 2}}, .client = amina});
namespace support {

struct Product {
    QString name = QStringLiteral("منتج");
    double price = 10.0;   // sale price, level 1
    QVariant price2{};     // levels 2 and 3, none unless given
    QVariant price3{};
    double cost = 5.0;
    double stock = 0;
    qint64 barcode = 0;    // the main barcode; 0 gives 6100000 + the product's number
    QString unit = QStringLiteral(" ");          // " " none; "خدمة" a service
    QString category = QStringLiteral("لا يوجد"); // `classname`
    qint64 tax = 0;        // `tax_id` of `taxes`, 0 none
    int state = 0;         // 1 frozen
    double stockLimit = 0; // `product_qnlim`, 0 none
    QString expiry = QStringLiteral("null");     // `Date_lim` "yyyy-MM-dd"
};

// The product and its main barcode; gives the product's number.
qint64 newProduct(const Product& p = {});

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
