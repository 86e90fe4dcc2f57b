// The supplier payment of the purchase screen on a real data file: the
// balance the picker shows, the checks of the dialog, and the voucher, the
// spread over open invoices of every type and the balance it writes.
#include "purchasereturnfixture.h"

#include "base/moment.h"
#include "domain/purchases/supplierpayment.h"

namespace {

using namespace purchasestest;
using parties::DebtFormError;

// Posts supplier payments under a fixed clock and compares the tables, read back as text, with the
// expected rows. A form takes its total from the supplier's balance at that moment; saving it
// spreads the amount over the open invoices, oldest first, and takes what is left off rasrec.
// Refused and failed saves are checked by comparing the purchase tables before and after. Since
// the form keeps the total it was built with, invoices must be written before it is built.
class PurchaseScreenPaymentTest : public PurchaseFileTest {
public:
    // The moment of every payment below.
    moment::ClockOverride m_clock{[] { return QDateTime(QDate(2024, 6, 5), QTime(11, 12, 13)); }};

    // Karim's open invoices of 100 (older, on credit) and 80 (cash, not paid
    // in full), and `rasrec`.
    void twoOpenInvoices(double rasrec)
    {
        addPurchase(Karim, 4, 100, 0, 100, {});
        addPurchase(Karim, 4, 80, 0, 80, {});
        exec("UPDATE resc SET rasrec = ? WHERE resc_num = ?", {rasrec, Karim});
    }

    purchases::SupplierPaymentForm form(const QString& amount, int method = 1, bool addRemaining = false)
    {
        purchases::SupplierPaymentForm f;
        f.supplierId = Karim;
        // The balance is negative while the shop owes, so the sign is turned to give the debt as a
        // positive total: a balance of -200 becomes 200.
        f.total = -purchases::supplierBalance(m_db, Karim).value();
        f.method = method;
        f.amountText = amount;
        f.statement = QStringLiteral("paid");
        f.date = QStringLiteral("2024-06-05");
        f.excessAccepted = addRemaining;
        return f;
    }

    Result<suppliers::PaymentPosted> save(const purchases::SupplierPaymentForm& f, bool cashBoxOn, bool ison11)
    {
        return purchases::saveSupplierPayment(m_db, f, cashBoxOn, ison11, 2);
    }
};

TEST_F(PurchaseScreenPaymentTest, ThePickerOffersThePaymentOnlyWhileTheShopOwes)
{
    twoOpenInvoices(20);
    addPurchase(Karim, 5, 50, 0, 50, {}); // not on credit: the balance leaves it out
    addPurchase(Nadia, 4, 70, 0, 70, {}); // another supplier's
    const double balance = purchases::supplierBalance(m_db, Karim).value();
    // The balance is minus the sum of rasrec and the open type 4 invoices: -(20 + 100 + 80) =
    // -200. The 50 of type 5 and Nadia's 70 are not in it.
    EXPECT_DOUBLE_EQ(balance, -200);
    EXPECT_TRUE(purchases::offersPayment(balance));
    // A negative rasrec counts for the shop: -(-200 + 180) = 20, so nothing is owed and no payment
    // is offered. With -300 below, the same sum gives 120.
    exec("UPDATE resc SET rasrec = -200 WHERE resc_num = ?", {Karim});
    EXPECT_FALSE(purchases::offersPayment(purchases::supplierBalance(m_db, Karim).value()));
    exec("UPDATE resc SET rasrec = -300 WHERE resc_num = ?", {Karim});
    EXPECT_DOUBLE_EQ(purchases::supplierBalance(m_db, Karim).value(), 120);
    const auto gone = purchases::supplierBalance(m_db, 77);
    // An unknown supplier is a failure with its own key, not a balance of 0, which would look like
    // a settled account.
    ASSERT_FALSE(gone.ok());
    EXPECT_EQ(gone.failure().key.toStdString(), "supplierNotFound");
}

struct PaymentCase {
    const char* name;
    double rasrec;
    QString amount;
    int method;
    bool cashBoxOn;
    bool ison11;
    bool addRemaining;
    const char* rows; // factb, resc, sandmo, tasdidfactb, money, editboxmoney
};

TEST_F(PurchaseScreenPaymentTest, ThePaymentIsSpreadOldestFirstAndWhatIsLeftLowersTheBalance)
{
    // In the rows expected, tasdidfactb has one line per invoice paid, with the part that went to
    // it, while sandmo has one voucher for the whole amount. For 250 against 100 and 80, the parts
    // are 100 and 80 and the remaining 70 comes off rasrec. The editboxmoney row and the change in
    // money appear just in the first case, paid by method 1 with the box on.
    const QList<PaymentCase> cases{
        {"150 over 100 and 80: the older closed, the newer owes 30; cash leaves the box", 0, "150", 1, true, false,
         false,
         "factb: 1|4|100.0|100.0|0.0|0|1\nfactb: 2|4|80.0|50.0|30.0|0|1\n"
         "resc: 1|0.0\nresc: 2|0.0\n"
         "sandmo: 1|2|1|150.0|2024-06-05|paid|1|11:12:13|1\n"
         "tasdidfactb: 1|2024-06-05|11:12:13|100.0|1|paid\ntasdidfactb: 2|2024-06-05|11:12:13|50.0|1|paid\n"
         "money: -150.0\n"
         "editboxmoney: 150.0|2024-06-05|11:12:13|2|rfa|sandmo|1"},
        {"the total of 200 with rasrec 20 and ison11 off: both closed, rasrec 0; card moves no cash", 20, "200", 2,
         true, false, false,
         "factb: 1|4|100.0|100.0|0.0|0|1\nfactb: 2|4|80.0|80.0|0.0|0|1\n"
         "resc: 1|0.0\nresc: 2|0.0\n"
         "sandmo: 1|2|2|200.0|2024-06-05|paid|1|11:12:13|1\n"
         "tasdidfactb: 1|2024-06-05|11:12:13|100.0|1|paid\ntasdidfactb: 2|2024-06-05|11:12:13|80.0|1|paid\n"
         "money: 0.0"},
        {"250 with ison11 on and the switch on: rasrec 20 - 70 = -50; cheque", 20, "250", 3, true, true, true,
         "factb: 1|4|100.0|100.0|0.0|0|1\nfactb: 2|4|80.0|80.0|0.0|0|1\n"
         "resc: 1|-50.0\nresc: 2|0.0\n"
         "sandmo: 1|2|3|250.0|2024-06-05|paid|1|11:12:13|1\n"
         "tasdidfactb: 1|2024-06-05|11:12:13|100.0|1|paid\ntasdidfactb: 2|2024-06-05|11:12:13|80.0|1|paid\n"
         "money: 0.0"},
        {"exactly what the invoices owe, in cash with the box not kept: all closed, no cash row", 0, "180", 1, false,
         false, false,
         "factb: 1|4|100.0|100.0|0.0|0|1\nfactb: 2|4|80.0|80.0|0.0|0|1\n"
         "resc: 1|0.0\nresc: 2|0.0\n"
         "sandmo: 1|2|1|180.0|2024-06-05|paid|1|11:12:13|1\n"
         "tasdidfactb: 1|2024-06-05|11:12:13|100.0|1|paid\ntasdidfactb: 2|2024-06-05|11:12:13|80.0|1|paid\n"
         "money: 0.0"},
    };
    for (const PaymentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file for each case starts the numbering again, which the expected voucher 1 and
        // invoices 1 and 2 rely on.
        freshFile();
        twoOpenInvoices(c.rasrec);
        const auto done = save(form(c.amount, c.method, c.addRemaining), c.cashBoxOn, c.ison11);
        ASSERT_TRUE(done.ok()) << done.failure().detail.toStdString();
        EXPECT_EQ(done.value().voucher, 1);
        EXPECT_EQ(tablesOf({"factb", "resc", "sandmo", "tasdidfactb", "money", "editboxmoney"}).toStdString(),
                  std::string(c.rows));
    }
}

TEST_F(PurchaseScreenPaymentTest, TheSpreadReachesOpenInvoicesOfEveryPaymentType)
{
    addPurchase(Karim, 5, 100, 60, 40, {}); // a cash purchase not paid in full
    exec("UPDATE resc SET rasrec = 100 WHERE resc_num = ?", {Karim});
    // The form's total is 100, since the balance leaves type 5 out, yet the spread still pays that
    // invoice: 40 of the 70 close it and the other 30 bring rasrec from 100 to 70.
    ASSERT_TRUE(save(form("70"), false, false).ok());
    EXPECT_EQ(tablesOf({"factb", "resc"}).toStdString(), "factb: 1|5|100.0|100.0|0.0|0|1\n"
                                                         "resc: 1|70.0\nresc: 2|0.0");
}

TEST_F(PurchaseScreenPaymentTest, RefusedEntriesWriteNothing)
{
    twoOpenInvoices(20);
    struct Refusal {
        const char* name;
        purchases::SupplierPaymentForm form;
        bool ison11;
        DebtFormError error;
    };
    auto noStatement = form("10");
    noStatement.statement = QStringLiteral("  ");
    // The total is 200 here. An amount above it needs both ison11 and the accepted excess, so the
    // two cases of 250 each lack one of them.
    const QList<Refusal> refusals{
        {"empty amount", form(""), true, DebtFormError::AmountMissing},
        {"only a point", form("."), true, DebtFormError::AmountMissing},
        {"zero", form("0"), true, DebtFormError::AmountZero},
        {"above the total, ison11 off", form("250", 1, true), false, DebtFormError::Excess},
        {"above the total, the switch off", form("250", 1, false), true, DebtFormError::Excess},
        // A keypad entry reaches the save as text too: it is checked the same way.
        {"keypad digits above the total", form("2000.5"), false, DebtFormError::Excess},
        {"an empty statement", noStatement, true, DebtFormError::StatementMissing},
    };
    const QString before = purchaseTables();
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // The check alone names the error; the save is then given the same form to show that it
        // refuses by itself, without relying on an earlier check.
        EXPECT_EQ(purchases::checkPaymentForm(r.form, r.ison11, 2), r.error);
        EXPECT_FALSE(save(r.form, true, r.ison11).ok());
        EXPECT_EQ(purchaseTables().toStdString(), before.toStdString());
    }
}

TEST_F(PurchaseScreenPaymentTest, AnotherWorkstationsPaymentMeanwhileRefusesTheExcessAndAFailureWritesNothing)
{
    twoOpenInvoices(0);
    // Built before the other payment, the form still holds a total of 180, while by the time of
    // the save the invoices owe 100. The save must therefore read the debt again instead of
    // trusting the form.
    const auto f = form("180");
    // Someone else paid the newer invoice after the dialog opened.
    exec("UPDATE factb SET rest = 0, paye = 80 WHERE factb_id = 2");
    const QString before = purchaseTables();
    const auto late = save(f, true, false);
    ASSERT_FALSE(late.ok());
    EXPECT_EQ(late.failure().key.toStdString(), "paymentAboveDebt");
    EXPECT_EQ(purchaseTables().toStdString(), before.toStdString());
    // The amount of 50 is within the 100 still owed, so the injected failure is what stops the
    // save. Cash with the box on is needed for the save to write to editboxmoney at all. Unchanged
    // tables show that the writes made before the failure were taken back.
    for (const char* table : {"tasdidfactb", "editboxmoney"}) {
        SCOPED_TRACE(table);
        failNextWriteTo(table);
        EXPECT_FALSE(save(form("50"), true, false).ok());
        // Removed before the next round, so that each save fails on its own table.
        dropInjected();
        EXPECT_EQ(purchaseTables().toStdString(), before.toStdString());
    }
}

} // namespace
