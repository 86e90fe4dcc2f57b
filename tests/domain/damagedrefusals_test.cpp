// A refusal that rests on a row not found, on a shop's file with one page
// damaged: the row may be there and only unreadable, so the refusal says
// the file is damaged instead of naming the row gone.
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/parties/partybalances.h"
#include "domain/posting/postingguard.h"
#include "domain/sales/saledocumentdata.h"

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
                        auto r = sales::loadSaleDocument(db, id);
                        return r ? Status() : Status(r.failure());
                    },
                    "invoiceNotFound"},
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
