// Purchases posted by the purchase posting, then printed as the dialog
// after the save prints them: the balance after the posted invoice, the
// reprint of the stored invoice, and the labels of its lines.
#include "documents/purchases/purchaselabels.h"
#include "documents/purchases/purchaseprint.h"
#include "domain/purchases/posting.h"
#include "domain/purchases/purchasefixture.h"
#include "platform/printing/printerapp.h"
#include "support/documentsfolder.h"
#include "support/pdfprinter.h"
#include "support/pdftools.h"

namespace {

using namespace purchasetest;
using purchases::codes::PayType;

// Runs purchases through the posting and prints the result, so the page is checked against amounts
// the posting worked out. post() turns a purchase input into the SavedPurchase the print takes.
// printed() sends that to a printer writing PDF files and returns the text of the newest file, in
// which the tests look for amounts and names. The two printer records are globals, set in SetUp
// and cleared in TearDown, while the data file comes from the base fixture. A purchase has to be
// posted before its reprint is loaded, since the reprint is found by the saved number.
class PostedPurchaseTest : public PurchaseFileTest {
public:
    void SetUp() override
    {
        PurchaseFileTest::SetUp();
        exec("UPDATE iadadat SET Storename = 'Dar', address = 'Rue 5', phone = '0550', store_image = 'null'");
        printerapp::invoicePrinter = support::PdfPrinter::record();
        printerapp::barcodePrinter = support::PdfPrinter::record(QStringLiteral("labels"));
    }
    void TearDown() override
    {
        // The records outlive the fixture object, so without this the next test would start with a
        // printer already chosen.
        printerapp::invoicePrinter.reset();
        printerapp::barcodePrinter.reset();
        PurchaseFileTest::TearDown();
    }

    // The purchase as the dialog after the save is handed it: the posted
    // amounts, the basket the save took, the screen's note, date and time.
    purchases::SavedPurchase post(const purchases::PurchaseInput& in, bool confirm = false)
    {
        auto posted = confirm ? purchases::confirmAndprint(m_db, in) : purchases::savePurchase(m_db, in);
        EXPECT_TRUE(posted.ok()) << (posted.ok() ? "" : posted.failure().detail.toStdString());
        // A failed posting is recorded by the EXPECT above but does not return, so the default
        // value keeps the copying below from reading a result that is not there.
        const purchases::PurchasePosted p = posted.valueOr({});
        purchases::SavedPurchase s;
        s.number = p.savedNumber;
        // Whether it is an order is taken from the posting's result; only otherwise does the
        // input's payment type count.
        s.paymentType = p.order ? purchases::Order : int(in.payType);
        // Lines, note, date and time come from the input, the amounts and the supplier id from the
        // posting.
        for (const purchases::BasketLine& l : in.lines)
            s.lines.append({l.productId(), l.productName(), l.quantity(), l.cost(), l.price(1)});
        s.supplierId = p.supplierId;
        s.supplierName = in.supplierName;
        s.total = p.total;
        s.discount = p.discount;
        s.rest = p.rest;
        s.paid = p.paid;
        s.balanceBefore = p.balanceBefore;
        s.note = in.note;
        s.date = in.date;
        s.time = in.time;
        s.footer = QStringLiteral("Merci");
        s.shopName = QStringLiteral("Dar");
        s.shopAddress = QStringLiteral("Rue 5");
        s.fromConfirmKey = confirm;
        return s;
    }

    QString printed(const purchases::SavedPurchase& saved)
    {
        auto done = purchasedocs::printSaved(m_db, saved, m_printer.sender());
        EXPECT_TRUE(done.ok()) << (done.ok() ? "" : done.failure().detail.toStdString());
        return m_printer.files().isEmpty() ? QString() : support::pdfPlainText(m_printer.files().last());
    }

    support::DocumentsFolder m_documents;
    // Takes invoices and labels alike, so files() holds both in the order sent and last() is the
    // newest job of either kind.
    support::PdfPrinter m_printer;
};

TEST_F(PostedPurchaseTest, ATermPurchasePrintsWhatWasPostedWithTheBalanceAfterIt)
{
    const qint64 s = support::addSupplier(QStringLiteral("Nour"), 25);
    // 3 x 10 + 5 x 2 gives the total of 40 checked below.
    purchases::PurchaseInput in = forSupplier(purchase({line(Milk, 3, 10), line(Bread, 5, 2)}, PayType::Term, 15), s,
                                              QStringLiteral("Nour"));
    const purchases::SavedPurchase saved = post(in);
    EXPECT_EQ(saved.supplierId, s);
    EXPECT_DOUBLE_EQ(saved.total, 40);

    const QString page = printed(saved);
    const double after = purchases::getdinbaada(m_db, s, saved.number).valueOr(0);
    EXPECT_TRUE(page.contains(QStringLiteral("40.00"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Milk")));
    // The page prints a balance without its sign and tells the direction in words, hence the
    // absolute value.
    EXPECT_TRUE(page.contains(doctext::money(std::fabs(after), 2))) << after;

    // The reprint reads the same invoice back from the file.
    auto reprint = purchases::loadPurchaseReprint(m_db, saved.number);
    // Both the load and the optional inside it must hold before the dereferences below.
    ASSERT_TRUE(reprint.ok() && reprint.value());
    EXPECT_DOUBLE_EQ(reprint.value()->balanceAfter, after);
    ASSERT_TRUE(purchasedocs::printReprint(m_db, *reprint.value(), 1, QStringLiteral("null"), QStringLiteral("Dar"),
                                           m_printer.sender()).ok());
    const QString again = support::pdfPlainText(m_printer.files().last());
    for (const QString& s2 : {QStringLiteral("Milk"), QStringLiteral("Bread"), buyDate, buyTime, QStringLiteral("Nour")})
        EXPECT_TRUE(again.contains(s2)) << s2.toStdString();

    // Labels of the saved lines: the products' main barcodes.
    purchasedocs::LabelChoice choice;
    // The count is per line: one label for each of the two lines makes the two jobs expected.
    choice.count = QStringLiteral("1");
    const labels::BatchOutcome out = purchasedocs::printPurchaseLabels(m_db, saved.lines, choice, m_printer.sender());
    EXPECT_FALSE(out.failure.has_value());
    EXPECT_EQ(out.sent, 2);
    EXPECT_TRUE(support::pdfPlainText(m_printer.files().last()).contains(QStringLiteral("2001")));
}

TEST_F(PostedPurchaseTest, AnOrderAndAConfirmedPurchasePrintWithoutBalances)
{
    const qint64 s = support::addSupplier(QStringLiteral("Nour"), 25);
    const purchases::SavedPurchase order =
        post(forSupplier(purchase({line(Milk, 2, 10)}, PayType::Order, 0), s, QStringLiteral("Nour")));
    QString page = printed(order);
    EXPECT_TRUE(page.contains(QStringLiteral("20.00")));
    // The order's own amounts are 10 and 20, so 25.00 could only come from the supplier's 25.
    EXPECT_FALSE(page.contains(QStringLiteral("25.00")));

    const purchases::SavedPurchase confirmed =
        post(forSupplier(purchase({line(Bread, 4, 2)}, PayType::Cash, 8), s, QStringLiteral("Nour")), true);
    // 4 x 2 = 8 is paid in full; both balances stay 0 although the supplier was added with 25.
    const purchases::PrintTotals t = purchases::savedTotals(confirmed, 0);
    EXPECT_EQ(QList<double>({t.total, t.rest, t.rimis, t.rasidkabla, t.rasidbaada}), QList<double>({8, 0, 0, 0, 0}));
    page = printed(confirmed);
    EXPECT_TRUE(page.contains(QStringLiteral("8.00")));
    EXPECT_FALSE(page.contains(QStringLiteral("25.00"))) << "no balance rows after F2";
}

} // namespace
