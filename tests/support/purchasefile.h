#pragma once

// A data file with its seeds and a documents folder of the test's own,
// holding the shop and suppliers the purchase documents print, and purchase
// invoices written as the purchase posting leaves them.
#include "base/pos.h"
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "support/datafile.h"
#include "support/documentsfolder.h"

#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace support {

struct BoughtLine {
    qint64 productId;
    QString name;
    double cost;
    double quantity;
};

class PurchaseFileTest : public ::testing::Test {
public:
    void SetUp() override
    {
        freshDataFile(m_dir);
        ASSERT_TRUE(startup::runAll(m_db, QStringLiteral("null")).isEmpty());
        pos::decimalplaces = 2;
        pos::nameuser.clear();
        exec("UPDATE iadadat SET Storename = 'Dar', address = 'Rue 5', phone = '0550', omla = 'DA', omlapart = 'ct', "
             "nd = '111', ntihsa = NULL, nai = 'null', nst = '444', store_image = 'null', numpart = 2");
    }
    void TearDown() override
    {
        pos::nameuser.clear();
        SqlDb::closeAll();
    }

    void exec(const QString& sql, const QVariantList& args = {})
    {
        const Status done = m_db.execute(sql, args);
        ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.failure().detail.toStdString();
    }
    void exec(const char* sql, const QVariantList& args = {}) { exec(QString::fromUtf8(sql), args); }

    qint64 insert(const QString& sql, const QVariantList& args)
    {
        auto id = m_db.insertData(sql, args);
        EXPECT_TRUE(id.ok()) << sql.toStdString();
        return id.valueOr(0);
    }

    // A supplier with every identifier: NIF 'F1', the RC typed under "RC"
    // kept in `resc_nmnis` ('R1'), the NIS in `resc_nmrc` ('S1').
    qint64 addFullSupplier(const QString& name, double rasrec = 0)
    {
        return insert(QStringLiteral("INSERT INTO resc (resc_name, resc_address, resc_number, resc_nmnis, resc_nmai, "
                                     "resc_nmrc, rasrec, resdmm, resc_nmmf) VALUES (?, 'Blida', '0661', 'R1', 'A1', 'S1', ?, 0, 'F1')"),
                      {name, rasrec});
    }

    // A purchase invoice and its lines, as the posting writes them.
    qint64 addInvoice(int type, qint64 supplier, double total, double paid, double rest, double discount,
                      const QList<BoughtLine>& lines, int state = 0, const QString& note = {},
                      const QString& date = QStringLiteral("2024-03-01"), const QString& time = QStringLiteral("09:15:30"))
    {
        const qint64 id = insert(QStringLiteral("INSERT INTO factb (fact_type, total, paye, rest, rimis, state, tax, byn, "
                                                "moard_id, date, time) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)"),
                                 {type, total, paid, rest, discount, state, note, supplier, date, time});
        int n = 0;
        for (const BoughtLine& l : lines) {
            exec(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                "product_tax, cost_total, product_quantity) VALUES (?, ?, ?, ?, ?, 0, ?, ?)"),
                 {++n, id, l.productId, l.name, l.cost, l.cost * l.quantity, l.quantity});
        }
        return id;
    }

    qint64 addOrder(double total)
    {
        return insert(QStringLiteral("INSERT INTO bonc2 (total, time, date, amil_id) VALUES (?, '2024-03-02', '2024-03-02', 0)"),
                      {total});
    }

    // A product of the catalogue with its main barcode.
    qint64 addProduct(const QString& name, qint64 barcode, double price)
    {
        return insert(QStringLiteral("INSERT INTO products2 (product_name, product_price, product_brc, price_cost, "
                                     "price_unit, product_quantity) VALUES (?, ?, ?, 1, 'قطعة', 0)"),
                      {name, price, barcode});
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
    DocumentsFolder m_documents;
};

} // namespace support
