// Every voucher, payment, return and cancellation carries the moment it was
// posted, read from the clock at the posting, however long ago its screen or
// form was opened.
#include "accountsfixture.h"

#include "base/moment.h"
#include "domain/purchases/returnmode.h"
#include "domain/returns/returnforms.h"
#include "support/datafile.h"

#include <functional>

namespace {

using namespace accountstest;

// The two tests here post vouchers, payments, returns and cancellations into a fresh data file
// while the clock is replaced by a lambda that reads a variable, so advancing the variable moves
// the time the posting code sees. Each case opens its form or starts at 16:29:02, moves the clock
// 45 seconds, posts, and then the stored rows are read back with SQL. The first test checks the
// voucher, its payments and its journal row one by one. The second collects the rows not stamped
// with the fixture's hour, and the cases advance the fixture's shared clock themselves.
class VoucherMomentTest : public AccountsFileTest {
public:
    QDateTime now; // the clock of the return cases
};

TEST_F(VoucherMomentTest, EveryWriterStampsTheMomentOfPostingOnEachRowItWrites)
{
    using Posting = std::function<QString(AccountsFileTest&)>; // gives the time the posting reports
    struct Case {
        const char* what;
        Posting post;
        const char* voucherTable;
        const char* paymentTable; // the rows naming the voucher
    };
    // The postings return different result types, hence the generic lambda. A failed posting gives
    // "refused", which cannot equal "16:29:47", so the case fails readably without reading the
    // value of a failure.
    const auto timeOf = [](const auto& posted) { return posted.ok() ? posted.value().time : QStringLiteral("refused"); };
    const Case cases[] = {
        {"the client balance operation, a receipt",
         [&](AccountsFileTest& t) { return timeOf(t.balanceOperation(clients::VoucherType::Receipt, 5)); }, "sandam",
         "tasdidfact"},
        {"the settle screen's pay-all", [&](AccountsFileTest& t) { return timeOf(t.payAll(5)); }, "sandam",
         "tasdidfact"},
        {"the settle screen's pay-one", [&](AccountsFileTest& t) { return timeOf(t.payOne(1, 5)); }, "sandam",
         "tasdidfact"},
        {"the counter's debt payment", [&](AccountsFileTest& t) { return timeOf(t.payAtCounter(5, 5)); }, "sandam",
         "tasdidfact"},
        // Its voucher, as the supplier screens' payments, gives no time back.
        {"the purchase screen's supplier payment",
         [](AccountsFileTest& t) {
             const auto posted = t.paySupplierFromPurchases(5, 5);
             if (!posted.ok())
                 return QStringLiteral("refused");
             // The stored row stands in for the missing time. If no row has that number, value(0)
             // gives an empty string and the comparison fails.
             return support::rowLines(QStringLiteral("SELECT time FROM sandmo WHERE sand_id = ?"), {posted.value().voucher})
                 .value(0);
         },
         "sandmo", "tasdidfactb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshFile();
        AccountsFileTest& t = *this;
        // A credit sale and a term purchase, both open, stamped 10:00:00.
        ASSERT_TRUE(t.sell(AccountsFileTest::sale(sales::PayType::Credit, {AccountsFileTest::line(Bread, 4)}, 0)).ok());
        ASSERT_TRUE(
            t.buy(AccountsFileTest::purchase(purchases::codes::PayType::Term, {AccountsFileTest::bought(Bread, 5, 2)}, 0))
                .ok());

        // The form is opened at 16:29:02 and posted 45 s later.
        QDateTime now(QDate(2024, 7, 1), QTime(16, 29, 2));
        // The lambda holds the local by reference, so the 45 seconds added below are seen without
        // a new override. It is set after the sale and the purchase, and must outlive the posting.
        moment::ClockOverride clock([&now] { return now; });
        now = now.addSecs(45);
        EXPECT_EQ(c.post(t), "16:29:47");
        const QString voucher = QString::fromLatin1(c.voucherTable);
        // The whole list is compared, so the table must hold exactly one voucher: a second row
        // would fail the case as surely as a wrong time.
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT date, time FROM %1").arg(voucher)),
                  QStringList{"2024-07-01|16:29:47"});
        // The file is fresh, so the voucher just posted is number 1. DISTINCT folds several
        // payments into one line, but an empty result still fails: the voucher must have paid
        // something on an invoice.
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT DISTINCT time FROM %1 WHERE sandid = 1")
                                        .arg(QString::fromLatin1(c.paymentTable))),
                  QStringList{"16:29:47"});
        // The journal row names its source by the voucher table's name, so the same string serves
        // as the table above and as the bound value here.
        EXPECT_EQ(support::rowLines(QStringLiteral("SELECT time FROM editboxmoney WHERE typename = ?"), {voucher}),
                  QStringList{"16:29:47"});
    }
}

// Each return and cancellation of either side, its form opened at 16:29:02
// and saved 45 s later. A return keeps the date its form shows (here one
// picked on its calendar), a cancellation has none of its own: both take
// the time, and a cancellation the date too, from the clock at the posting.
TEST_F(VoucherMomentTest, EveryReturnAndCancellationStampsTheMomentOfPosting)
{
    // This differs from the clock's day, 2024-07-01, so each expected stamp shows whether its date
    // came from the form or from the clock.
    const QString picked = QStringLiteral("2024-06-28");
    using Posting = std::function<bool(VoucherMomentTest&)>; // posts, given the form's date
    struct Case {
        const char* what;
        Posting post;
        // Keep these in the order in which the loop below visits the tables: both sides are
        // compared as one joined string.
        QStringList stamps; // "table date time" of every row the posting wrote
    };
    // These helpers run inside a case, when the clock already stands at 16:29:02. Their rows stay
    // out of the collected stamps because they carry the fixture's own hour, which the query below
    // leaves out.
    const auto cashSale = [](AccountsFileTest& t) {
        return t.sell(AccountsFileTest::sale(sales::PayType::Cash, {AccountsFileTest::line(Bread, 4)}, 10)).value().factId;
    };
    // Only 4 of the 10.00 is paid, so the invoice is still open when it is returned.
    const auto creditSale = [](AccountsFileTest& t) {
        return t.sell(AccountsFileTest::sale(sales::PayType::Credit, {AccountsFileTest::line(Bread, 4)}, 4)).value().factId;
    };
    const auto cashPurchase = [](AccountsFileTest& t) {
        return t.buy(AccountsFileTest::purchase(purchases::codes::PayType::Cash, {AccountsFileTest::bought(Bread, 5, 2)}, 10))
            .value()
            .savedNumber;
    };
    // The sales return's form as its dialog opens it, on the picked date.
    const auto saleReturnForm = [picked](AccountsFileTest& t, qint64 factId) {
        // The form is opened before the case advances the clock. A posting that reused the opening
        // time would leave 16:29:02 in its rows and fail the comparison.
        returns::InvoiceReturnForm form =
            returns::openInvoiceReturn(t.m_db, factId, true, moment::now()).value().value();
        form.date = picked;
        return form;
    };
    const Case cases[] = {
        {"a sale returned out of the box",
         [&](VoucherMomentTest& t) {
             const returns::InvoiceReturnForm form = saleReturnForm(t, cashSale(t));
             t.now = t.now.addSecs(45);
             return returns::returnInvoice(t.m_db, returns::inputOf(form, true, places)).ok();
         },
         {"freturn 2024-06-28 16:29:47", "editboxmoney 2024-06-28 16:29:47"}},
        {"a credit sale returned onto the client's account",
         [&](VoucherMomentTest& t) {
             returns::InvoiceReturnForm form = saleReturnForm(t, creditSale(t));
             // With deduct off, the refund becomes a client voucher: a sandam row is expected and
             // no journal row.
             form.deduct = false;
             t.now = t.now.addSecs(45);
             return returns::returnInvoice(t.m_db, returns::inputOf(form, true, places)).ok();
         },
         {"freturn 2024-06-28 16:29:47", "sandam 2024-06-28 16:29:47"}},
        {"a basket returned at the counter, out of the box",
         [&](VoucherMomentTest& t) {
             returns::BasketReturnForm form = returns::openBasketReturn(moment::now());
             returns::BasketReturnInput in;
             in.lines = {AccountsFileTest::line(Bread, 2)};
             in.clientName = QStringLiteral("Amina");
             in.pickedClientId = Amina;
             in.cashRefund = true;
             in.cashBoxOn = true;
             in.date = picked;
             // The basket return takes two dates. The return row gets the picked 2024-06-28, while
             // the journal row gets the day the form was opened, 2024-07-01, which is why the two
             // stamps below differ.
             in.journalDate = form.date;
             t.now = t.now.addSecs(45);
             return returns::returnBasket(t.m_db, in).ok();
         },
         {"freturn 2024-06-28 16:29:47", "editboxmoney 2024-07-01 16:29:47"}},
        {"a sale cancelled",
         [&](VoucherMomentTest& t) {
             const qint64 factId = cashSale(t);
             t.now = t.now.addSecs(45);
             return sales::cancelInvoice(t.m_db, {factId, true, places}).ok();
         },
         {"editboxmoney 2024-07-01 16:29:47"}},
        {"a purchase returned into the box",
         [&](VoucherMomentTest& t) {
             const qint64 factbId = cashPurchase(t);
             t.now = t.now.addSecs(45);
             // The second field sends the money to the box, giving a journal row; the next case
             // passes false and expects a sandmo voucher instead.
             return purchases::returnPurchaseInvoice(t.m_db, {factbId, true, true, picked, QStringLiteral("back")}).ok();
         },
         {"fbreturn 2024-06-28 16:29:47", "editboxmoney 2024-06-28 16:29:47"}},
        {"a purchase returned onto the supplier's account",
         [&](VoucherMomentTest& t) {
             const qint64 factbId = cashPurchase(t);
             t.now = t.now.addSecs(45);
             return purchases::returnPurchaseInvoice(t.m_db, {factbId, false, true, picked, QStringLiteral("back")}).ok();
         },
         {"fbreturn 2024-06-28 16:29:47", "sandmo 2024-06-28 16:29:47"}},
        {"a basket returned to the supplier, into the box",
         [&](VoucherMomentTest& t) {
             purchases::NewBuyScreenState state;
             purchases::ReturnDialogForm form = purchases::openReturnDialog(state, moment::now());
             // The basket is filled after the dialog is opened; it is read from the state only
             // when the input is built at the posting.
             state.basket = {AccountsFileTest::bought(Bread, 2, 2)};
             form.toCashBox = true;
             form.date = picked;
             t.now = t.now.addSecs(45);
             return purchases::returnPurchaseBasket(t.m_db, purchases::basketReturnInputOf(state, form, places)).ok();
         },
         {"fbreturn 2024-06-28 16:29:47", "editboxmoney 2024-06-28 16:29:47"}},
        {"a purchase cancelled",
         [&](VoucherMomentTest& t) {
             const qint64 factbId = cashPurchase(t);
             t.now = t.now.addSecs(45);
             return purchases::cancelPurchaseInvoice(t.m_db, {factbId, true}).ok();
         },
         {"editboxmoney 2024-07-01 16:29:47"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshFile();
        // The invoice is posted at 10:00:00, the form opened at 16:29:02.
        now = QDateTime(QDate(2024, 7, 1), QTime(16, 29, 2));
        // The override reads the member through this, and the cases advance the same member
        // through their reference to the fixture. The member is set again for each case because
        // the previous one left it 45 seconds further on.
        moment::ClockOverride clock([this] { return now; });
        ASSERT_TRUE(c.post(*this));
        QStringList stamps; // in table order
        for (const char* table : {"freturn", "fbreturn", "sandam", "sandmo", "editboxmoney", "tasdidfact", "tasdidfactb"}) {
            // Rows of the setup carry the fixture's hour and are skipped; anything else is
            // collected, including a row wrongly stamped 16:29:02. Rows of one table with the same
            // stamp count once.
            for (const QString& row : support::rowLines(
                     QStringLiteral("SELECT DISTINCT date, time FROM %1 WHERE time <> ?").arg(QString::fromLatin1(table)),
                     {hour}))
                stamps << QString::fromLatin1(table) + QLatin1Char(' ') + QString(row).replace(QLatin1Char('|'), QLatin1Char(' '));
        }
        // One comparison catches a missing row, an unexpected one and a wrong stamp alike.
        EXPECT_EQ(stamps.join(QLatin1Char(';')).toStdString(), c.stamps.join(QLatin1Char(';')).toStdString());
    }
}

} // namespace
