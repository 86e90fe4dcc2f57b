#pragma once

#include "data/sqldb.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

// Products for the counter's tests, written straight into `products2` with
// their main `Barcode` row, so that a test can give a price or a unit the
// product forms would refuse (no second price, a price stored as text).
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

struct CounterProduct {
    QString name = QStringLiteral("منتج");
    qint64 barcode = 0;
    QVariant price = 10.0;
    QVariant price2 = 12.0;
    QVariant price3 = 14.0;
    double cost = 5.0;
    double stock = 0;
    QString unit = QStringLiteral(" ");
    qint64 superunit = 0;   // the pack product's id, 0 for none
    QVariant unitval = 1.0; // on a pack: pieces in one pack
    qint64 tax = 0;
    int state = 0;
    int visibl = 0;
    QVariant classname = QStringLiteral(""); // null for a product stored without one
    int isfav = 0;
};

// Inserts the product and its main barcode; gives the new product id.
qint64 addCounterProduct(const CounterProduct& p);

// Inserts a tax rate; gives its id.
qint64 addTaxRate(double rate);

// Stores the last price of a client for a product (`prix` may be null).
void setLastPrice(qint64 clientId, qint64 productId, const QVariant& prix);

// Sets one option switch of the settings row.
void setShopSwitch(const QString& column, int value);

} // namespace support
