// The spread of a client's money over the open invoices, in each of the ways
// its callers use it: which invoices it reaches, what records each payment,
// the invoice it must skip, and what it leaves over at the shop's decimals.
// The receipts of the balance operations and the sale's surplus are tested
// through their own postings.
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/clients/clientbalance.h"
#include "domain/parties/openinvoicespread.h"
#include "support/clientfile.h"
#include "support/datafile.h"
#include "support/qtprinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using parties::SpreadLink;
using parties::SpreadScope;

class OpenInvoiceSpreadTest : public ::testing::Test {
protected:
    void TearDown() override { SqlDb::closeAll(); }

    // Client 1 owes 30 on credit invoice 1, 20 on cash invoice 2 (left open)
    // and 50 on credit invoice 3.
    void fresh()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        support::freshDataFile(*m_dir);
        m_client = support::addClient(QStringLiteral("أحمد"), 0);
        support::addInvoice(m_client, 30);
        support::addInvoice(m_client, 20, 0, 5);
        support::addInvoice(m_client, 50);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    SqlDb m_db;
    qint64 m_client = 0;
};

TEST_F(OpenInvoiceSpreadTest, EachCallerReachesItsInvoicesAndRecordsItsPayments)
{
    struct Case {
        const char* what;
        double amount;
        SpreadScope scope;
        SpreadLink link;
        qint64 skip;
        const char* paid;        // invoice:amount, then "s" when settled
        const char* rests;       // the three rests after
        QStringList links;       // the rows written beside the invoices
        double left;
    };
    const Case cases[] = {
        {"a voucher over the credit invoices", 60, SpreadScope::CreditOnly, SpreadLink::Voucher, 0, "1:30.0s 3:30.0",
         "0.0 20.0 20.0", {"tasdidfact|1|30.0|7|بيان", "tasdidfact|3|30.0|7|بيان"}, 0},
        {"a basket return over invoices of every type, without payment rows", 60, SpreadScope::AnyType,
         SpreadLink::None, 0, "1:30.0s 2:20.0s 3:10.0", "0.0 0.0 40.0", {}, 0},
        {"an overpaid invoice's surplus skips that invoice and links the payment to it", 100,
         SpreadScope::CreditOnly, SpreadLink::SourceInvoice, 1, "3:50.0s", "30.0 20.0 0.0",
         {"tasdidfactfromfact|3|1|50.0"}, 50},
        {"what is left below half a cent is no remainder", 80.004, SpreadScope::CreditOnly, SpreadLink::None, 0,
         "1:30.0s 3:50.0s", "0.0 20.0 0.0", {}, 0},
        {"what is left from a cent on is the exact remainder", 80.0125, SpreadScope::CreditOnly, SpreadLink::None,
         0, "1:30.0s 3:50.0s", "0.0 20.0 0.0", {}, 80.0125 - 80},
        {"nothing to spread reaches no invoice", 0, SpreadScope::AnyType, SpreadLink::None, 0, "",
         "30.0 20.0 50.0", {}, 0},
        {"no number reaches no invoice", std::nan(""), SpreadScope::AnyType, SpreadLink::None, 0, "",
         "30.0 20.0 50.0", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        parties::Spread s;
        s.party = parties::Party::Client;
        s.partyId = m_client;
        s.amount = c.amount;
        s.places = 2;
        s.scope = c.scope;
        s.link = c.link;
        s.linkId = c.link == SpreadLink::Voucher ? 7 : c.skip;
        s.skipInvoice = c.skip;
        s.date = QStringLiteral("2024-06-03");
        s.time = QStringLiteral("10:05:09");
        s.byn = QStringLiteral("بيان");
        const auto spread = parties::spreadOverOpenInvoices(m_db, s);
        ASSERT_TRUE(spread.ok()) << spread.failure().detail.toStdString();

        QStringList paid;
        for (const parties::InvoicePayment& p : spread.value().payments)
            paid << QStringLiteral("%1:%2%3").arg(p.invoiceId).arg(money::decimalText(p.amount), p.settled ? "s" : "");
        EXPECT_EQ(paid.join(QLatin1Char(' ')), QString::fromUtf8(c.paid));
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT rest FROM fact ORDER BY fact_id")).join(QLatin1Char(' ')),
                  QString::fromUtf8(c.rests));
        // What an invoice took went to its paid amount, to the cent.
        EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM fact WHERE round(paye + rest, 6) <> total")), 0);
        QStringList links;
        for (const QString& row : support::rowLines(QStringLiteral("SELECT fact_id, amount, sandid, byn FROM tasdidfact "
                                                                    "WHERE date = '2024-06-03' AND time = '10:05:09'")))
            links << QStringLiteral("tasdidfact|") + row;
        for (const QString& row : support::rowLines(QStringLiteral("SELECT fact_id, fromfact_id, amount FROM "
                                                                    "tasdidfactfromfact")))
            links << QStringLiteral("tasdidfactfromfact|") + row;
        EXPECT_EQ(links, c.links);
        EXPECT_DOUBLE_EQ(spread.value().left, c.left);
        // The spread leaves the balance to its caller.
        EXPECT_EQ(support::scalarReal(QStringLiteral("SELECT rasif FROM amil")), 0);
    }
}

TEST_F(OpenInvoiceSpreadTest, CreditingABalanceNeedsTheClientRow)
{
    fresh();
    ASSERT_TRUE(clients::creditBalance(m_db, m_client, 12.5).ok());
    ASSERT_TRUE(clients::creditBalance(m_db, m_client, -20).ok());
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rasif FROM amil")), -7.5);
    const Status gone = clients::creditBalance(m_db, 99, 5);
    ASSERT_FALSE(gone.ok());
    EXPECT_EQ(gone.failure().key, "clientNotFound");
}

} // namespace
