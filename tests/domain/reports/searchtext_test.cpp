// What the user types into a search finds that text, sign for sign: "%",
// "_" and "\" are no wildcards, quotes are plain letters. The sales and
// purchase invoice lists by party name and the expense-account search of
// the report centre, on a real data file.
#include "data/likepattern.h"
#include "data/sqldb.h"
#include "domain/cashbox/expense.h"
#include "domain/reports/invoicelists.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using reportdata::InvoiceSide;

const reportdata::Period march{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")};

// The names of the parties and accounts, each with one invoice (or
// expense) in March; the number of a name is its place here, from 1.
const QStringList names{QStringLiteral("Karim"),      QStringLiteral("50% off"),   QStringLiteral("a_b"),
                        QStringLiteral("ab"),         QStringLiteral("back\\slash"), QStringLiteral("O'Neil"),
                        QStringLiteral("say \"hi\""), QStringLiteral("5000 off"),  QStringLiteral("axb")};

struct Case {
    const char* typed;
    QList<int> found; // places in `names`
};

const Case cases[] = {
    {"%", {2}},
    {"_", {3}},
    {"a_", {3}},
    {"0%", {2}},
    {"\\", {5}},
    {"\\s", {5}},
    {"'", {6}},
    {"O'N", {6}},
    {"\"", {7}},
    {"\"hi\"", {7}},
    {"%%", {}},
    {"_b", {3}},
    // Plain text still finds every name holding it, letters A to Z in any case.
    {"off", {2, 8}},
    {"AB", {4}},
    {"k", {1, 5}},
};

class SearchTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        for (int i = 0; i < names.size(); ++i) {
            const QString& name = names[i];
            support::query(QStringLiteral("INSERT INTO amil (amil_num, amil_name) VALUES (?, ?)"), {i + 1, name});
            support::query(QStringLiteral("INSERT INTO resc (resc_num, resc_name) VALUES (?, ?)"), {i + 1, name});
            // The invoice of a party has the party's number.
            support::query(QStringLiteral("INSERT INTO fact (fact_id, fact_type, total, paye, rest, rimis, tax, state, "
                                          "amil_id, date, time) VALUES (?, 5, 10, 10, 0, 0, 0, 0, ?, '2024-03-10', '10:00:00')"),
                           {i + 1, i + 1});
            support::query(QStringLiteral("INSERT INTO factb (factb_id, fact_type, total, state, moard_id, date, time) "
                                          "VALUES (?, 5, 10, 0, ?, '2024-03-10', '10:00:00')"),
                           {i + 1, i + 1});
            support::query(QStringLiteral("INSERT INTO Masrofat (foracc, byn, date, time, mas_type, amount) "
                                          "VALUES (?, '', '2023-01-01', '10:00:00', 1, 5)"),
                           {name});
        }
    }

    QList<int> listed(InvoiceSide side, const QString& typed)
    {
        auto rows = reportdata::listInvoices(m_db, side, march, reportdata::classifySearch(typed), {});
        EXPECT_TRUE(rows.ok());
        QList<int> out;
        if (rows)
            for (const auto& r : rows.value())
                out << int(r.id);
        std::sort(out.begin(), out.end());
        return out;
    }

    QList<int> accounts(const QString& typed)
    {
        auto rows = cashbox::getSuggestionss(m_db, typed, -1);
        EXPECT_TRUE(rows.ok());
        QList<int> out;
        if (rows)
            for (const Row& r : rows.value())
                out << int(names.indexOf(r.text(QStringLiteral("foracc")))) + 1;
        std::sort(out.begin(), out.end());
        return out;
    }

    SqlDb m_db;
    QTemporaryDir m_dir;
};

TEST_F(SearchTextTest, TheSalesListFindsThePartyNamesHoldingTheTypedText)
{
    for (const Case& c : cases)
        EXPECT_EQ(listed(InvoiceSide::Sales, QString::fromUtf8(c.typed)), c.found) << c.typed;
}

TEST_F(SearchTextTest, ThePurchaseListFindsTheSupplierNamesHoldingTheTypedText)
{
    for (const Case& c : cases)
        EXPECT_EQ(listed(InvoiceSide::Purchases, QString::fromUtf8(c.typed)), c.found) << c.typed;
}

TEST_F(SearchTextTest, TheExpenseAccountSearchOffersTheAccountsHoldingTheTypedText)
{
    for (const Case& c : cases)
        EXPECT_EQ(accounts(QString::fromUtf8(c.typed)), c.found) << c.typed;
}

TEST(LikePatternTest, EscapesTheWildcardsAndTheEscapeItself)
{
    const struct {
        const char* text;
        const char* pattern;
    } cases[] = {
        {"", "%%"},           {"abc", "%abc%"},       {"%", "%\\%%"},       {"_", "%\\_%"},
        {"\\", "%\\\\%"},     {"a\\%b", "%a\\\\\\%b%"}, {"'\"", "%'\"%"},     {"٪ عربي", "%٪ عربي%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(likepattern::anywhere(QString::fromUtf8(c.text)).toStdString(), c.pattern) << c.text;
}

} // namespace
