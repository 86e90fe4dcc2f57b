// A refusal that rests on a row not found, on a shop's file with one page
// damaged: the row may be there and only unreadable, so the refusal says
// the file is damaged instead of naming the row gone.
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/cashbox/cancellation.h"
#include "domain/catalogue/stockchange.h"
#include "domain/parties/partybalances.h"
#include "domain/posting/postingguard.h"
#include "domain/purchases/cancellation.h"
#include "domain/purchases/invoicereturn.h"
#include "domain/returns/invoicereturn.h"
#include "domain/sales/cancellation.h"
#include "domain/sales/saledocumentdata.h"
#include "domain/vouchers/vouchers.h"

#include "support/damagedfile.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

struct RefusalCase {
    const char* name;
    const char* table;
    // Damages the table's first leaf; gives the number of a row of it that
    // can no longer be read.
    std::function<qint64(const QString& path, int leaf)> damage;
    // The road that looks the row up.
    std::function<Status(SqlDb& db, qint64 id)> road;
    // What it answers on the clean file for a row that is really gone.
    const char* gone;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

qint64 renumbered(const QString& path, int leaf)
{
    return support::turnRowidBit(path, leaf);
}

// A posting's answer, without what it posted.
template <typename T>
Status refusalOf(const Result<T>& r)
{
    return r ? Status() : Status(r.failure());
}

// Purchase invoices, client receipts and cash box movements, several pages
// of each, beside the shop's own rows.
const char* const moreRows = R"SQL(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
INSERT INTO factb (factb_id, fact_type, total, paye, rest, rimis, state, date, time)
SELECT i, 1, 50 + i, 50 + i, 0, 0, 0, '2025-' || printf('%02d', 1 + i % 12) || '-12', '11:00:00' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
INSERT INTO sandam (sand_id, sand_type, type_daf, mlgh, date, fid, byn, time, amil_id)
SELECT i, 1, 1, 5, '2025-03-01', 0, 'a receipt of the client, paid at the counter', '09:00:00', 1 + i % 120 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
INSERT INTO fromboxmoney (id, amount, date, time, byn, type) SELECT i, 3, '2025-03-01', '09:30:00', 'change', 1 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
INSERT INTO editboxmoney (rapp_id, amount, date, time, couse, typename, tablee_id, type)
SELECT i, 3, '2025-03-01', '09:30:00', 'money put into the box for change, morning ' || i, 'frombox', i, 1 FROM n;
)SQL";

class DamagedRefusalTest : public ::testing::TestWithParam<RefusalCase> {
protected:
    void TearDown() override { SqlDb::closeAll(); }
    QTemporaryDir m_dir;
};

TEST_P(DamagedRefusalTest, ARowNotFoundOnADamagedTableIsRefusedAsDamaged)
{
    const RefusalCase& c = GetParam();
    const QString path = support::damageableShop(m_dir);
    SqlDb::bindPath(path);
    SqlDb db;
    const Status more = db.transaction([&](Tx& tx) { tx.db().executeScript(QString::fromLatin1(moreRows)).value(); });
    ASSERT_TRUE(more.ok()) << more.failure().detail.toStdString();
    {
        // A row that is really gone, on the whole file: the refusal of its own.
        const Status gone = db.transaction([&](Tx& tx) { return c.road(tx.db(), 99999); });
        ASSERT_FALSE(gone.ok());
        EXPECT_EQ(gone.failure().key, QString::fromLatin1(c.gone));
    }
    const int leaf = support::leavesOf(path, QString::fromLatin1(c.table)).first();
    const qint64 id = c.damage(path, leaf);
    SqlDb::bindPath(path);
    ASSERT_TRUE(db.intialDb().ok());

    const Status refused = db.transaction([&](Tx& tx) { return c.road(tx.db(), id); });
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().key, QStringLiteral("dataFileDamaged")) << refused.failure().detail.toStdString();
    EXPECT_TRUE(SqlDb::damageSeen());
}

INSTANTIATE_TEST_SUITE_P(
    Roads, DamagedRefusalTest,
    ::testing::Values(
        RefusalCase{"client_balance", "amil", renumbered,
                    [](SqlDb& db, qint64 id) { return parties::addToBalance(db, parties::Party::Client, id, 5); }, "clientNotFound"},
        RefusalCase{"client_of_a_posting", "amil", renumbered,
                    [](SqlDb& db, qint64 id) { return posting::checkClientExists(db, id); }, "clientNotFound"},
        RefusalCase{"product_of_a_posting", "products2", renumbered,
                    [](SqlDb& db, qint64 id) {
                        return posting::checkProductsLive(db, {posting::ProductRef{id, QStringLiteral("a product")}});
                    },
                    "productGone"},
        RefusalCase{"invoice_to_print", "fact", renumbered,
                    [](SqlDb& db, qint64 id) {
                        return refusalOf(sales::loadSaleDocument(db, id));
                    },
                    "invoiceNotFound"},
        // An invoice not found live is taken for one returned or cancelled
        // meanwhile, unless its table is damaged.
        RefusalCase{"sale_return", "fact", renumbered,
                    [](SqlDb& db, qint64 id) {
                        return refusalOf(returns::returnInvoice(db, returns::InvoiceReturnInput{.factId = id, .date = QStringLiteral("2025-06-01"), .note = QString()}));
                    },
                    "Returnedfact"},
        RefusalCase{"sale_cancellation", "fact", renumbered,
                    [](SqlDb& db, qint64 id) { return refusalOf(sales::cancelInvoice(db, sales::Cancellation{.factId = id})); },
                    "Returnedfact"},
        RefusalCase{"purchase_return", "factb", renumbered,
                    [](SqlDb& db, qint64 id) {
                        return refusalOf(purchases::returnPurchaseInvoice(
                            db, purchases::PurchaseReturnInput{.factbId = id, .date = QStringLiteral("2025-06-01"), .note = QString()}));
                    },
                    "Returnedfact"},
        RefusalCase{"purchase_cancellation", "factb", renumbered,
                    [](SqlDb& db, qint64 id) {
                        return refusalOf(purchases::cancelPurchaseInvoice(db, purchases::CancelInput{.factbId = id}));
                    },
                    "Returnedfact"},
        // A movement or a voucher not found is taken for one cancelled
        // meanwhile, unless its table is damaged.
        RefusalCase{"cash_movement_cancellation", "editboxmoney", renumbered,
                    [](SqlDb& db, qint64 id) { return cashbox::deletebox(db, id); }, "cashEntryGone"},
        RefusalCase{"voucher_cancellation", "sandam", renumbered,
                    [](SqlDb& db, qint64 id) {
                        return refusalOf(cashbox::cancelVoucher(
                            db, cashbox::VoucherCancellation{.sandId = id, .date = QStringLiteral("2025-06-01"),
                                                             .time = QStringLiteral("10:00:00")}));
                    },
                    "voucherGone"},
        RefusalCase{"stock_change", "products2", renumbered,
                    [](SqlDb& db, qint64 id) {
                        return refusalOf(catalogue::changeStock(db, id, 1, catalogue::StockChange::Manual, QDate(2025, 6, 1)));
                    },
                    "productNotFound"},
        // The box has one row: a page of noise in its place.
        RefusalCase{"cash_box",
                    "money",
                    [](const QString& path, int leaf) {
                        support::spoilAfterHeader(path, leaf);
                        return qint64(1);
                    },
                    [](SqlDb& db, qint64 id) {
                        if (id != 1)
                            (void)db.execute(QStringLiteral("DELETE FROM money"));
                        return cashbox::udatemonybox(db, 5);
                    },
                    "cashBoxRowMissing"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

} // namespace
