// The voucher list and the cancellation of a voucher on a real data file:
// vouchers written by the real balance operations of both parties, then
// cancelled, each kind with and without its cash row and with the cash
// switch on and off, checked in every table a cancellation may touch; the
// refusals (party gone, voucher gone) and a failure halfway that leave every
// table as it was; payment rows changed since the list was read; the list's
// reading, search and pages.
#include "data/sqldb.h"
#include "domain/clients/balanceoperation.h"
#include "domain/suppliers/supplieroperation.h"
#include "domain/vouchers/vouchers.h"
#include "support/cashboxfile.h"
#include "support/clientfile.h"
#include "support/datafile.h"
#include "support/supplierrows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using cashbox::Party;

// Posts vouchers through the balance operations of clients and suppliers, cancels them with
// cashbox::cancelVoucher and compares text snapshots of the tables taken before and after. fresh()
// sets known balances and open invoices, voucher() posts and returns the voucher's number, and
// cancel() undoes it by that number. A snapshot has to be taken before the step it guards, and
// again after a test changes rows by hand. The list tests compare loaded rows with what was posted
// or with a plain SQL read, and search and paging work on rows built in memory.
const QString day = QStringLiteral("2024-06-03");
// Passed to the supplier operation only; the client branch of voucher() sets a date and no time.
const QString hour = QStringLiteral("10:05:09");

// Every table a cancellation may touch but the cash box, whose balance and
// journal each case states.
QString accountTables()
{
    // Rows come in key order, so snapshots taken at different moments can be compared as plain
    // text. Columns not selected, such as dates and statements, are not part of the comparison.
    return support::tablesText({{"amil", "SELECT amil_num, rasif FROM amil ORDER BY amil_num"},
                                {"fact", "SELECT fact_id, paye, rest, state FROM fact ORDER BY fact_id"},
                                {"tasdidfact", "SELECT id, fact_id, amount, sandid FROM tasdidfact ORDER BY id"},
                                {"sandam", "SELECT sand_id, sand_type, mlgh, amil_id FROM sandam ORDER BY sand_id"},
                                {"resc", "SELECT resc_num, rasrec FROM resc ORDER BY resc_num"},
                                {"factb", "SELECT factb_id, paye, rest, state FROM factb ORDER BY factb_id"},
                                {"tasdidfactb", "SELECT id, factb_id, amount, sandid FROM tasdidfactb ORDER BY id"},
                                {"sandmo", "SELECT sand_id, sand_type, mlgh, resc_num FROM sandmo ORDER BY sand_id"}});
}

QString everything()
{
    // For the cases where nothing at all may change, the cash box tables are added to the account
    // tables.
    return accountTables() + support::cashBoxTables();
}

class VouchersTest : public ::testing::Test {
protected:
    // A test that needs several clean files calls fresh() again itself.
    void SetUp() override { fresh(); }
    void TearDown() override { SqlDb::closeAll(); }

    // A cash box of 1000; a client with two open credit invoices of 300 and
    // 150 and a supplier with two open credit purchases of 600 and 400; a
    // second client and supplier whose rows nothing here may touch.
    void fresh()
    {
        // The new directory is created before the assignment destroys the old one, so the two
        // never share a path. The ids below are set again too, which makes ids kept from an
        // earlier call meaningless.
        m_dir = std::make_unique<QTemporaryDir>();
        support::freshDataFile(*m_dir);
        support::setCashBalance(1000.0);
        // The opening balances, 20 for the client and 30 for the supplier, are the base of the
        // sums expected in the tests below.
        m_client = support::addClient(QStringLiteral("أحمد"), 20);
        m_invoiceA = support::addInvoice(m_client, 300.0);
        m_invoiceB = support::addInvoice(m_client, 150.0);
        m_supplier = support::addSupplier(QStringLiteral("Atlas"), 30);
        m_purchaseA = support::addPurchase(m_supplier, 600.0, 600.0);
        m_purchaseB = support::addPurchase(m_supplier, 400.0, 400.0);
        support::addInvoice(support::addClient(QStringLiteral("سعيد"), 5), 70.0);
        support::addPurchase(support::addSupplier(QStringLiteral("Other"), 7), 80.0, 80.0);
    }

    // A voucher written by the balance operation of its party, paid in cash
    // with the dialog's box switch as given (on: it has a cash row).
    qint64 voucher(Party party, bool receipt, double amount, bool cashRow)
    {
        // A receipt maps to Receipt for a client and to Credit for a supplier, a payment to
        // Payment and Debit. The caller can then treat both parties alike through one flag.
        if (party == Party::Client) {
            clients::BalanceOperation o;
            o.clientId = m_client;
            o.operation = receipt ? clients::VoucherType::Receipt : clients::VoucherType::Payment;
            o.method = clients::BalanceMethod::Cash;
            o.boxSwitch = cashRow;
            o.amount = amount;
            o.statement = QStringLiteral("opening");
            o.date = day;
            auto id = clients::saveOperation(m_db, o);
            // EXPECT rather than ASSERT, because GoogleTest's fatal assertions cannot be used in a
            // function that returns a value. On failure the test is marked failed and 0 is
            // returned as the voucher number.
            EXPECT_TRUE(id.ok());
            return id.ok() ? id.value().voucher : 0;
        }
        suppliers::SupplierOperation o;
        o.supplierId = m_supplier;
        o.kind = receipt ? suppliers::OperationKind::Credit : suppliers::OperationKind::Debit;
        o.method = suppliers::codes::Method::Cash;
        o.boxSwitch = cashRow;
        o.amount = amount;
        o.statement = QStringLiteral("opening");
        o.date = day;
        o.time = hour;
        auto posted = suppliers::saveOperation(m_db, o);
        EXPECT_TRUE(posted.ok());
        return posted.ok() ? posted.value().voucher : 0;
    }

    Result<cashbox::VoucherCancelled> cancel(Party party, qint64 id, bool cashBack)
    {
        // The fixed date and time differ from day and hour, so a reversing row in the journal
        // cannot be mistaken for the one written when the voucher was posted.
        return cashbox::cancelVoucher(m_db, {party, id, cashBack, QStringLiteral("2024-07-01"),
                                             QStringLiteral("09:05:07")});
    }

    // Held by pointer so that fresh() can replace the directory in the middle of a test.
    std::unique_ptr<QTemporaryDir> m_dir;
    SqlDb m_db;
    qint64 m_client = 0, m_invoiceA = 0, m_invoiceB = 0;
    qint64 m_supplier = 0, m_purchaseA = 0, m_purchaseB = 0;
};

TEST_F(VouchersTest, EachKindUndoesItsVoucherAndMovesCashBackOnlyWhenAskedAndRecorded)
{
    struct Case {
        const char* what;
        Party party;
        bool receipt;
        double amount;
        // The part of the amount that no invoice took: 500 - (300 + 150) = 50, or the full 200 for
        // a client payment, which pays no invoices.
        double balancePart; // B
        int reopened;
    };
    // The client receipt of 500 pays 300 and 150 and leaves 50 on the
    // balance; the supplier payment of 1100 pays 600 and 400 and leaves 100.
    const Case cases[] = {
        {"client receipt", Party::Client, true, 500, 50, 2},
        {"client payment", Party::Client, false, 200, 200, 0},
        {"supplier receipt", Party::Supplier, true, 300, 300, 0},
        {"supplier payment", Party::Supplier, false, 1100, 100, 2},
    };
    for (const Case& c : cases) {
        // The two switches give four runs per kind, sixteen in total, and each run starts from its
        // own fresh file.
        for (bool cashRow : {false, true}) {
            for (bool cashBack : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1, cash row %2, switch %3")
                                 .arg(QString::fromLatin1(c.what))
                                 .arg(cashRow)
                                 .arg(cashBack)
                                 .toStdString());
                fresh();
                // Taken before the voucher is posted, so equality after the cancellation means
                // that posting and cancelling together left no trace in the account tables.
                const QString before = accountTables();
                const qint64 id = voucher(c.party, c.receipt, c.amount, cashRow);
                // The cash box is noted after posting instead, because a cancellation that moves
                // no cash must leave it exactly there.
                const double boxAfterPosting = support::cashBalance();
                const QStringList journalAfterPosting = support::journalRows();
                EXPECT_EQ(cashbox::hasCashRow(m_db, c.party, id).valueOr(false), cashRow);

                const auto done = cancel(c.party, id, cashBack);
                ASSERT_TRUE(done.ok()) << done.failure().detail.toStdString();
                EXPECT_DOUBLE_EQ(done.value().balancePart, c.balancePart);
                EXPECT_EQ(done.value().invoicesReopened, c.reopened);

                // Balances, invoices, payment rows and the voucher as before
                // the voucher was written.
                EXPECT_EQ(accountTables(), before);

                // Both conditions are needed: the voucher must have a cash row, and the caller
                // must ask for the cash back. With either one missing, the box balance and the
                // journal stay as posting left them.
                const bool moved = cashRow && cashBack;
                EXPECT_EQ(done.value().cashMoved, moved);
                QStringList journal = journalAfterPosting;
                if (moved) {
                    const QString kind = c.party == Party::Client ? QStringLiteral("cancelsandam")
                                                                  : QStringLiteral("cancelsandmo");
                    // Cancelling the client receipt of 500 adds
                    // 500.0|2024-07-01|09:05:07|2||cancelsandam| followed by the voucher's number.
                    // The amount stays positive; the direction is in the fourth cell, 2 for a
                    // cancelled receipt and 1 for a cancelled payment.
                    journal << QStringLiteral("%1|2024-07-01|09:05:07|%2||%3|%4")
                                   .arg(QString::number(c.amount, 'f', 1))
                                   .arg(c.receipt ? 2 : 1)
                                   .arg(kind)
                                   .arg(id);
                    // Posting and reversal cancel out, so the box is back at the 1000 set by
                    // fresh().
                    EXPECT_DOUBLE_EQ(support::cashBalance(), 1000.0);
                } else {
                    EXPECT_DOUBLE_EQ(support::cashBalance(), boxAfterPosting);
                }
                // The voucher's own cash row stays beside the reversing one.
                EXPECT_EQ(support::journalRows(), journal);
            }
        }
    }
}

TEST_F(VouchersTest, AVoucherOfAnyOtherTypeIsCancelledAsAPayment)
{
    // Inserted by hand because voucher() can post receipts and payments only. Neither row has
    // payments on invoices, so the whole 60 goes to the balance.
    support::query(QStringLiteral("INSERT INTO sandam (sand_id, sand_type, type_daf, mlgh, amil_id, fid) "
                                  "VALUES (40, 3, 3, 60, ?, 0)"),
                   {m_client});
    support::query(QStringLiteral("INSERT INTO sandmo (sand_id, sand_type, type_daf, mlgh, resc_num, fid) "
                                  "VALUES (41, 0, 3, 60, ?, 0)"),
                   {m_supplier});
    ASSERT_TRUE(cancel(Party::Client, 40, true).ok());
    ASSERT_TRUE(cancel(Party::Supplier, 41, true).ok());
    // Cancelling a payment adds to the balance: 20 + 60 = 80 for the client and 30 + 60 = 90 for
    // the supplier. Treated as a receipt, the client's voucher would have been subtracted, giving
    // -40.
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = ?"), {m_client}), 80);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rasrec FROM resc WHERE resc_num = ?"), {m_supplier}),
                     90);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM sandam WHERE sand_id = 40")), 0);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM sandmo WHERE sand_id = 41")), 0);
    // No cash row, so no cash moves whatever the switch said.
    EXPECT_DOUBLE_EQ(support::cashBalance(), 1000.0);
}

TEST_F(VouchersTest, RefusalsAndFailuresLeaveEveryTableAsItWas)
{
    // Both vouchers pay invoices and have a cash row, so cancelling them reaches the writes that
    // the triggers below refuse.
    const qint64 receipt = voucher(Party::Client, true, 500, true);
    const qint64 payment = voucher(Party::Supplier, false, 1100, true);
    // One snapshot serves the whole loop: a refused cancellation changes nothing, so the same two
    // vouchers are still there for the next case.
    const QString before = everything();

    struct Case {
        const char* what;
        Party party;
        qint64 id;
        // Completes the CREATE TRIGGER statement below, naming the write that is to fail and its
        // table.
        const char* trigger; // the statement the data file refuses
    };
    const Case failures[] = {
        {"client balance not written", Party::Client, receipt, "BEFORE UPDATE ON amil"},
        {"invoice not reopened", Party::Client, receipt, "BEFORE UPDATE ON fact"},
        {"payment rows not deleted", Party::Client, receipt, "BEFORE DELETE ON tasdidfact"},
        {"voucher not deleted", Party::Client, receipt, "BEFORE DELETE ON sandam"},
        {"cash balance not moved", Party::Client, receipt, "BEFORE UPDATE ON money"},
        {"reversing row not written", Party::Supplier, payment, "BEFORE INSERT ON editboxmoney"},
        {"purchase not reopened", Party::Supplier, payment, "BEFORE UPDATE ON factb"},
        {"supplier balance not written", Party::Supplier, payment, "BEFORE UPDATE ON resc"},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.what);
        // RAISE(ABORT) undoes just the statement that hit the trigger and leaves an open
        // transaction open. Writes made earlier in the cancellation therefore disappear only if
        // cancelVoucher rolls them back itself, and that is what the comparison tests.
        support::query(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'disk trouble'); END")
                           .arg(QString::fromLatin1(c.trigger)));
        EXPECT_FALSE(cancel(c.party, c.id, true).ok());
        // Dropped before the next case, which creates a trigger of the same name.
        support::query(QStringLiteral("DROP TRIGGER refuse"));
        EXPECT_EQ(everything(), before);
    }

    // A voucher whose party record is gone (a refund voucher with no client,
    // a supplier deleted) is not cancelled.
    support::query(QStringLiteral("INSERT INTO sandam (sand_id, sand_type, type_daf, mlgh, amil_id, fid) "
                                  "VALUES (70, 2, 3, 25, 0, 9)"));
    // The row just inserted makes the earlier snapshot useless, so a new one is taken. The same is
    // done after the supplier is deleted.
    const QString withRefund = everything();
    // Voucher 70 names client 0, who does not exist. The voucher itself is found, so the failure
    // is about the client.
    const auto refund = cancel(Party::Client, 70, true);
    ASSERT_FALSE(refund.ok());
    EXPECT_EQ(refund.failure().key, "clientNotFound");
    EXPECT_EQ(everything(), withRefund);
    support::query(QStringLiteral("DELETE FROM resc WHERE resc_num = ?"), {m_supplier});
    const QString supplierGone = everything();
    // The supplier's purchases and payment rows are still in place. The missing party alone must
    // stop the cancellation before any of them changes.
    const auto orphan = cancel(Party::Supplier, payment, true);
    ASSERT_FALSE(orphan.ok());
    EXPECT_EQ(orphan.failure().key, "supplierNotFound");
    EXPECT_EQ(everything(), supplierGone);

    // Cancelled twice (a second press, another workstation): the second finds
    // no voucher and changes nothing.
    ASSERT_TRUE(cancel(Party::Client, receipt, true).ok());
    // Taken after the first, successful cancellation, so the second one is measured against the
    // state that one left.
    const QString once = everything();
    const auto twice = cancel(Party::Client, receipt, true);
    ASSERT_FALSE(twice.ok());
    // The client still exists here, and the key tells a voucher that is gone from a party that is
    // gone.
    EXPECT_EQ(twice.failure().key, "voucherGone");
    EXPECT_EQ(everything(), once);
}

TEST_F(VouchersTest, PaymentsAreReadAgainAndADeletedInvoiceIsPassedOver)
{
    // The 500 pays 300 on invoice A and 150 on invoice B and leaves 50 on the balance, which goes
    // from 20 to 70.
    const qint64 id = voucher(Party::Client, true, 500, false);
    // The list shows two payments at this point. It is not handed to cancel(), which gets the
    // voucher's number alone and so must read the payment rows itself.
    const auto listed = cashbox::getallsandsAdvanced(m_db);
    ASSERT_TRUE(listed.ok());
    ASSERT_EQ(listed.value().first().factsCount(), 2);

    // Since the list was read, invoice B was deleted and the payment row of
    // invoice A went (its invoice cancelled elsewhere, taking its payments).
    support::query(QStringLiteral("DELETE FROM fact WHERE fact_id = ?"), {m_invoiceB});
    support::query(QStringLiteral("DELETE FROM tasdidfact WHERE fact_id = ?"), {m_invoiceA});
    // Invoice A keeps its paid amount although its payment row is gone. The cancellation has no
    // row that points to A, so this value must not change.
    const double paidOnA = support::scalarReal(QStringLiteral("SELECT paye FROM fact WHERE fact_id = ?"), {m_invoiceA});

    const auto done = cancel(Party::Client, id, false);
    ASSERT_TRUE(done.ok());
    // B comes from the one payment row left (150): 500 - 150.
    EXPECT_DOUBLE_EQ(done.value().balancePart, 350);
    // Invoice B has a payment row but no longer exists, and invoice A exists but has no payment
    // row, so nothing is left to reopen.
    EXPECT_EQ(done.value().invoicesReopened, 0);
    // Posting added 50 and the cancellation takes off 350, which makes -280. The balance may go
    // below zero.
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = ?"), {m_client}),
                     20 + 50 - 350);
    EXPECT_DOUBLE_EQ(support::scalarReal(QStringLiteral("SELECT paye FROM fact WHERE fact_id = ?"), {m_invoiceA}),
                     paidOnA);
    // The payment row of the deleted invoice B goes with the voucher, so no row is left naming a
    // voucher that no longer exists.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM tasdidfact WHERE sandid = ?"), {id}), 0);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM sandam WHERE sand_id = ?"), {id}), 0);
}

TEST_F(VouchersTest, TheListReadsEachVoucherWithItsPaymentsNewestFirst)
{
    const qint64 first = voucher(Party::Client, true, 500, true);
    const qint64 second = voucher(Party::Client, false, 200, false);
    // Client 555 does not exist, and number 90 is higher than those of the two posted vouchers,
    // which puts this row at the top of the list. Its NULL byn must read as an empty string.
    support::query(QStringLiteral("INSERT INTO sandam (sand_id, sand_type, type_daf, mlgh, amil_id, fid, byn) "
                                  "VALUES (90, 1, 3, 12.5, 555, 0, NULL)"));
    // A payment row of a sale, naming no voucher, belongs to none.
    support::query(QStringLiteral("INSERT INTO tasdidfact (fact_id, date, time, amount, sandid, byn) "
                                  "VALUES (?, '2024-01-01', '08:00:00', 9, 0, 'sale')"),
                   {m_invoiceA});

    const auto rows = cashbox::getallsandsAdvanced(m_db);
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows.value().size(), 3);
    const cashbox::VoucherRow& orphan = rows.value()[0];
    EXPECT_EQ(orphan.sandId, 90);
    // The fixed text shown in place of a name when the party is not found; partyFound is what
    // tells it from a real name.
    EXPECT_EQ(orphan.partyName, QStringLiteral("غير محدد"));
    EXPECT_FALSE(orphan.partyFound);
    EXPECT_EQ(orphan.byn, QString());
    EXPECT_EQ(orphan.factsCount(), 0);
    EXPECT_DOUBLE_EQ(orphan.totalPaid, 0.0);

    EXPECT_EQ(rows.value()[1].sandId, second);
    // A client payment is stored as type 2.
    EXPECT_EQ(rows.value()[1].type, 2);
    EXPECT_EQ(rows.value()[1].factsCount(), 0);
    const cashbox::VoucherRow& receipt = rows.value()[2];
    EXPECT_EQ(receipt.sandId, first);
    EXPECT_EQ(receipt.partyName, QStringLiteral("أحمد"));
    EXPECT_TRUE(receipt.isCustomer());
    EXPECT_DOUBLE_EQ(receipt.amount, 500);
    ASSERT_EQ(receipt.factsCount(), 2);
    // 300 + 150. The 9 of the sale row is left out although that row names invoice A, because its
    // sandid is 0.
    EXPECT_DOUBLE_EQ(receipt.totalPaid, 450);
    // Both payments were posted on the same date, so their order is left open and only the
    // presence of the two invoices is checked.
    QList<qint64> invoices;
    for (const cashbox::VoucherPayment& p : receipt.facts)
        invoices << p.invoiceId;
    EXPECT_EQ(invoices.size(), 2);
    EXPECT_TRUE(invoices.contains(m_invoiceA) && invoices.contains(m_invoiceB));

    const qint64 supplierVoucher = voucher(Party::Supplier, false, 1100, true);
    const auto supplierRows = cashbox::getallsandrescAdvanced(m_db);
    ASSERT_TRUE(supplierRows.ok());
    // The client vouchers posted above are in sandam and must not show up among the suppliers'
    // rows.
    ASSERT_EQ(supplierRows.value().size(), 1);
    EXPECT_EQ(supplierRows.value()[0].sandId, supplierVoucher);
    EXPECT_EQ(supplierRows.value()[0].partyName, QStringLiteral("Atlas"));
    EXPECT_DOUBLE_EQ(supplierRows.value()[0].totalPaid, 1000);
    // 1100 less the 600 and 400 paid on the two purchases.
    EXPECT_DOUBLE_EQ(supplierRows.value()[0].remainingAmount(), 100);
    EXPECT_FALSE(supplierRows.value()[0].isCustomer());

    // A failing read is a failure, never an empty list.
    support::query(QStringLiteral("DROP TABLE tasdidfactb"));
    EXPECT_FALSE(cashbox::getallsandrescAdvanced(m_db).ok());
}

// The rows read by column equal, field for field, what the list read
// before through a row map per voucher and per payment, for both parties,
// with values of every stored kind.
TEST_F(VouchersTest, TheListEqualsTheRowsOfTheStatementsBefore)
{
    // Even numbers go to the client and odd ones to the supplier, 15 vouchers each. The divisors
    // vary the rows: at i = 7 the party is 999, who does not exist; at i = 10 the amount is bound
    // as the integer 50 instead of a real; at i = 12 both date and byn are NULL.
    for (int i = 0; i < 30; ++i) {
        const bool client = i % 2 == 0;
        const QString table = client ? QStringLiteral("sandam") : QStringLiteral("sandmo");
        const QString partyColumn = client ? QStringLiteral("amil_id") : QStringLiteral("resc_num");
        const qint64 party = i % 7 == 0 ? 999 : (client ? m_client : m_supplier);
        support::query(QStringLiteral("INSERT INTO %1 (sand_id, sand_type, type_daf, mlgh, date, fid, byn, time, %2) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(table, partyColumn),
                       {100 + i, i % 3, i % 4, i % 5 == 0 ? QVariant(qint64(40 + i)) : QVariant(12.75 * i),
                        i % 6 == 0 ? QVariant() : QVariant(QStringLiteral("2024-0%1-1%2").arg(1 + i % 9).arg(i % 10)),
                        i % 3, i % 4 == 0 ? QVariant() : QVariant(QStringLiteral("بيان %1").arg(i)),
                        QStringLiteral("1%1:00:00").arg(i % 10), party});
        // A voucher gets none to three payments, and their dates are out of order on purpose. For
        // i = 3 the days are 01, 03 and 02, so date DESC must return the second payment, then the
        // third, then the first. No two dates of one voucher are equal, so the order is fully
        // determined.
        for (int k = 0; k < i % 4; ++k) {
            support::query(QStringLiteral("INSERT INTO %1 (%2, date, time, amount, sandid, byn) VALUES (?, ?, ?, ?, ?, ?)")
                               .arg(client ? QStringLiteral("tasdidfact") : QStringLiteral("tasdidfactb"),
                                    client ? QStringLiteral("fact_id") : QStringLiteral("factb_id")),
                           {k + 1, QStringLiteral("2024-02-0%1").arg(1 + (k * 5 + i) % 3), QStringLiteral("09:00:00"),
                            k == 2 ? QVariant() : QVariant(10.5 * (k + 1)), 100 + i, QStringLiteral("p%1").arg(k)});
        }
    }
    for (Party party : {Party::Client, Party::Supplier}) {
        const bool client = party == Party::Client;
        SCOPED_TRACE(client ? "clients" : "suppliers");
        const QString t = client ? QStringLiteral("sandam") : QStringLiteral("sandmo");
        // The reference read, with columns fetched by name. The LEFT JOIN keeps vouchers whose
        // party is missing and leaves found NULL for them. The client statement does not select
        // type_daf and fid, so for clients those two fields are compared with what Row gives for
        // an absent column.
        const Rows vouchers = support::query(
            client ? QStringLiteral("SELECT v.sand_id, v.sand_type, v.date, v.time, v.mlgh, v.amil_id AS party_id, v.byn, "
                                    "p.amil_num AS found, p.amil_name AS name, p.amil_address AS address, "
                                    "p.amil_number AS phone FROM sandam v LEFT JOIN amil p ON p.amil_num = v.amil_id "
                                    "ORDER BY v.sand_id DESC")
                   : QStringLiteral("SELECT v.sand_id, v.sand_type, v.date, v.time, v.mlgh, v.resc_num AS party_id, v.byn, "
                                    "v.type_daf, v.fid, p.resc_num AS found, p.resc_name AS name, p.resc_address AS address, "
                                    "p.resc_number AS phone FROM sandmo v LEFT JOIN resc p ON p.resc_num = v.resc_num "
                                    "ORDER BY v.sand_id DESC"));
        // Sorted as the list is expected to sort its payments, since the rows are compared by
        // position further down.
        const Rows payments = support::query(QStringLiteral("SELECT * FROM %1 WHERE sandid IN (SELECT sand_id FROM %2) "
                                                            "ORDER BY sandid, date DESC")
                                                 .arg(client ? QStringLiteral("tasdidfact") : QStringLiteral("tasdidfactb"), t));
        const auto rows = cashbox::loadVouchers(m_db, party);
        ASSERT_TRUE(rows.ok());
        // ASSERT, because the loop indexes both lists by the same position.
        ASSERT_EQ(rows.value().size(), vouchers.size());
        ASSERT_GE(vouchers.size(), 15);
        for (int i = 0; i < vouchers.size(); ++i) {
            const Row& b = vouchers[i];
            const cashbox::VoucherRow& v = rows.value()[i];
            SCOPED_TRACE(v.sandId);
            EXPECT_EQ(v.sandId, b.integer(QStringLiteral("sand_id")));
            EXPECT_EQ(v.partyId, b.integer(QStringLiteral("party_id")));
            EXPECT_EQ(v.partyFound, !b.isNull(QStringLiteral("found")));
            EXPECT_EQ(v.partyName, v.partyFound ? b.text(QStringLiteral("name")) : QStringLiteral("غير محدد"));
            EXPECT_EQ(v.partyAddress, b.text(QStringLiteral("address")));
            EXPECT_EQ(v.partyPhone, b.text(QStringLiteral("phone")));
            EXPECT_EQ(v.date, b.text(QStringLiteral("date")));
            EXPECT_EQ(v.time, b.text(QStringLiteral("time")));
            // Exact equality is intended: both sides read the same stored number, without
            // arithmetic in between.
            EXPECT_EQ(v.amount, b.real(QStringLiteral("mlgh")));
            EXPECT_EQ(v.type, int(b.integer(QStringLiteral("sand_type"))));
            EXPECT_EQ(v.typeDaf, b.integer(QStringLiteral("type_daf")));
            EXPECT_EQ(v.fid, b.integer(QStringLiteral("fid")));
            EXPECT_EQ(v.byn, b.text(QStringLiteral("byn")));
            // Picking this voucher's payments keeps their order from the query, so own[k] and
            // facts[k] should be the same row.
            QList<Row> own;
            for (const Row& p : payments) {
                if (p.integer(QStringLiteral("sandid")) == v.sandId)
                    own << p;
            }
            ASSERT_EQ(v.factsCount(), own.size());
            double paid = 0;
            for (int k = 0; k < own.size(); ++k) {
                const cashbox::VoucherPayment& p = v.facts[k];
                EXPECT_EQ(p.id, own[k].integer(QStringLiteral("id")));
                EXPECT_EQ(p.invoiceId, own[k].integer(client ? QStringLiteral("fact_id") : QStringLiteral("factb_id")));
                EXPECT_EQ(p.amount, own[k].real(QStringLiteral("amount")));
                EXPECT_EQ(p.date, own[k].text(QStringLiteral("date")));
                EXPECT_EQ(p.time, own[k].text(QStringLiteral("time")));
                EXPECT_EQ(p.byn, own[k].text(QStringLiteral("byn")));
                paid += own[k].real(QStringLiteral("amount"));
            }
            // The reference sum is built in the order of the payments. Adding reals in another
            // order could change the last bits and fail this exact comparison.
            EXPECT_EQ(v.totalPaid, paid);
        }
    }
}

TEST_F(VouchersTest, SearchKeepsNumbersAndNamesAndPagesHoldTen)
{
    cashbox::VoucherRows rows;
    // Numbers and names overlap on purpose: 12 is part of three of the numbers and also of the
    // name "Omar 12".
    const std::pair<qint64, const char*> vouchers[] = {
        {120, "Karim"}, {112, "Sara"}, {40, "Omar 12"}, {12, "Lina"}, {7, "karima"}, {3, "Nadia"},
    };
    for (const auto& [id, name] : vouchers) {
        cashbox::VoucherRow v;
        v.sandId = id;
        v.partyName = QString::fromUtf8(name);
        rows << v;
    }
    struct Case {
        const char* search;
        // Positions in rows, not voucher numbers, in the order of the list.
        QList<int> kept;
    };
    // "12" keeps 120, 112 and 12 by number and voucher 40 by its name. "KARIM" finds both Karim
    // and karima, so letter case does not count, and an empty search keeps the whole list.
    const Case cases[] = {
        {"", {0, 1, 2, 3, 4, 5}},
        {"12", {0, 1, 2, 3}},
        {"KARIM", {0, 4}},
        {"a", {0, 1, 2, 3, 4, 5}},
        {"zz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(cashbox::filterVouchers(rows, QString::fromUtf8(c.search)), c.kept);
    }

    struct Pages {
        int count;
        int pages;
        int lastPageSize;
    };
    // The counts sit at the edges of a page of ten: 10 still fits on one page, 11 opens a second
    // with a single row, and 25 leaves 5 on the third. No rows means no pages, not one empty page.
    for (const Pages& p : {Pages{0, 0, 0}, Pages{1, 1, 1}, Pages{10, 1, 10}, Pages{11, 2, 1}, Pages{25, 3, 5}}) {
        SCOPED_TRACE(p.count);
        QList<int> filtered;
        // Each position holds its own index, so the last value on the last page must be count - 1.
        for (int i = 0; i < p.count; ++i)
            filtered << i;
        EXPECT_EQ(cashbox::voucherPageCount(p.count), p.pages);
        // With no pages the last page number would be -1, and first() and last() must not be
        // called on an empty list.
        if (p.pages > 0) {
            const QList<int> last = cashbox::voucherPage(filtered, p.pages - 1);
            EXPECT_EQ(last.size(), p.lastPageSize);
            EXPECT_EQ(last.last(), p.count - 1);
            EXPECT_EQ(cashbox::voucherPage(filtered, 0).first(), 0);
        }
        // Page numbers start at 0, so this asks for the page just after the last one. For a count
        // of 0 that is page 0 itself.
        EXPECT_TRUE(cashbox::voucherPage(filtered, p.pages).isEmpty());
    }
}

} // namespace
