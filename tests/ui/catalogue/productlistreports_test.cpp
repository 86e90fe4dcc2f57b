// The product list's report menu and label dialogs driven offscreen on a
// real data file: a report from the menu opened and read back from its
// file, the sale-price menu that replaces the main one, a report that
// cannot be read said in the red bar, and the labels of the ticked rows
// sent to a recording printer, with the counts that are refused.
#include "cataloguescreens.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "platform/printing/printerapp.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/documentsfolder.h"
#include "support/modal.h"
#include "support/openedfiles.h"
#include "support/pdfprinter.h"
#include "support/pdftools.h"
#include "ui/catalogue/labelsheetdialog.h"
#include "ui/catalogue/myprd.h"
#include "ui/catalogue/producttablemodel.h"
#include "ui/catalogue/rolllabelsdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cstring>

#include <gtest/gtest.h>

namespace {

using Column = ProductTableModel::Column;

// Each test starts with three products that differ where the reports and labels do: Milk with a
// fractional stock and 19 % tax, Soap with a negative stock, Tea with neither. Screens and dialogs
// run modal, so a test arms a handler first, clicks, and checks what the handler noted once the
// click has returned.
class ProductListReportsTest : public CatalogueScreenTest {
protected:
    // Insertion order matters: products() sorts by product_id, so the tests take mid(0, 2) as Milk
    // and Soap and mid(2, 1) as Tea.
    void SetUp() override
    {
        CatalogueScreenTest::SetUp();
        const qint64 rate = support::addTaxRate(19);
        m_milk = product(QStringLiteral("Milk"), 6111245, 4.7, 100, rate);
        m_soap = product(QStringLiteral("Soap"), 6111246, -2, 7);
        product(QStringLiteral("Tea"), 6111247, 3, 12);
    }
    void TearDown() override
    {
        // The chosen printers are globals of printerapp. Left set, they would carry over into the
        // next test, and one that expects a missing printer would find this one.
        printerapp::barcodePrinter.reset();
        printerapp::invoicePrinter.reset();
        CatalogueScreenTest::TearDown();
    }

    static qint64 product(const QString& name, qint64 barcode, double stock, double price, qint64 tax = 0)
    {
        support::Product p;
        p.name = name;
        p.barcode = barcode;
        p.stock = stock;
        p.price = price;
        p.tax = tax;
        return support::newProduct(p);
    }

    // Clicks the menu's entry of that text, answering the message that
    // may open; gives the message's text, empty when none opened.
    static QString chooseEntry(QWidget* menu, const QString& text)
    {
        // The handler is armed before the click because a message opened by the entry holds the
        // click until it is closed. A box that is not a QMessageBox gives its object name instead,
        // so a comparison with the empty string also catches an unexpected named dialog.
        QString said;
        support::ModalWatch watch = support::onNextModal([&said](QWidget* box) {
            said = qobject_cast<QMessageBox*>(box) ? qobject_cast<QMessageBox*>(box)->text() : box->objectName();
            box->close();
        }, 3000);
        EXPECT_TRUE(support::clickButton(menu, text)) << text.toStdString();
        // An entry that opened no message leaves the watch armed. Without the cancel it could
        // close the next dialog of the test, writing through a reference to a local that is gone.
        watch.cancel();
        return said;
    }

    // "متابعة" of a label dialog, with the message it shows.
    static QString carryOn(QWidget* dialog) { return chooseEntry(dialog, QStringLiteral("متابعة")); }

    Rows products() const { return support::query(QStringLiteral("SELECT * FROM products2 ORDER BY product_id")); }

    // Reports are written under m_documents.path(), and m_opened holds the paths handed over for
    // opening, in the order they were opened.
    support::DocumentsFolder m_documents;
    support::OpenedFiles m_opened;
    qint64 m_milk = 0;
    qint64 m_soap = 0;
};

TEST_F(ProductListReportsTest, AReportOfTheMenuOpensItsFileAndTheMenuStaysOpen)
{
    auto* list = open<Myprd>(ScreenId::Myprd);
    bool stillOpen = false;
    QString said;
    // The handler drives the whole visit and has to close the menu itself, since the click on
    // "report" returns only after that.
    support::onNextModal([&](QWidget* menu) {
        said = chooseEntry(menu, QStringLiteral("تقرير بالمنتجات المتوفرة"));
        // Sampled between the two entries: it tells that the first report left the menu open, and
        // the second entry then needs that same menu.
        stillOpen = menu->isVisible();
        // Messages of both entries are joined, so one check for an empty text covers the two.
        said += chooseEntry(menu, QStringLiteral("جرد"));
        menu->close();
    });
    list->findChild<QPushButton*>(QStringLiteral("report"))->click();
    EXPECT_TRUE(said.isEmpty()) << said.toStdString();
    EXPECT_TRUE(stillOpen);
    const QStringList opened = m_opened.take();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], m_documents.path() + QStringLiteral("/1.pdf"));
    // The totals leave Soap out: 470 + 36 = 506 for the value, 100 + 12 = 112 for the prices and
    // 4.7 + 3 = 7.7 for the stock.
    const QString available = support::pdfPlainText(opened[0]);
    // Milk and Tea are in stock: 100 x 4.7 + 12 x 3.
    for (const char* expected : {"المنتجات المتوفرة في المخزن", "Milk", "Tea", "470.00", "506", "112", "7.7"})
        EXPECT_TRUE(available.contains(QString::fromUtf8(expected))) << expected << "\n" << available.toStdString();
    EXPECT_FALSE(available.contains(QStringLiteral("Soap")));

    EXPECT_EQ(opened[1], m_documents.path() + QStringLiteral("/tsst.pdf"));
    // Unlike the report of available products, the stocktaking sheet lists Soap too, although its
    // stock is -2.
    const QString sheet = support::pdfPlainText(opened[1]);
    for (const char* expected : {"جرد مخزني", "Milk", "Soap", "Tea"})
        EXPECT_TRUE(sheet.contains(QString::fromUtf8(expected))) << expected << "\n" << sheet.toStdString();
}

TEST_F(ProductListReportsTest, TheSalePriceEntryReplacesTheMenuWithItsOwn)
{
    auto* list = open<Myprd>(ScreenId::Myprd);
    QString title;
    bool mainClosed = false;
    support::onNextModal([&](QWidget* first) {
        // The main menu may be hidden or already deleted when the second one opens. QPointer turns
        // null on deletion, and either state counts as closed.
        QPointer<QWidget> menu = first;
        // Armed from inside the first handler, before the entry is clicked. The pointer is
        // captured by value because the first handler's local may be gone when this one runs.
        support::onNextModal([&, menu](QWidget* second) {
            mainClosed = !menu || !menu->isVisible();
            title = support::allLabels(second);
            EXPECT_EQ(chooseEntry(second, QStringLiteral("عرض سعر البيع شامل الضريبة")), QString());
            EXPECT_TRUE(second->isVisible());
            second->close();
        });
        EXPECT_TRUE(support::clickButton(first, QStringLiteral("تقرير بالمنتجات مع سعر البيع")));
    });
    list->findChild<QPushButton*>(QStringLiteral("report"))->click();
    EXPECT_TRUE(mainClosed);
    EXPECT_TRUE(title.contains(QStringLiteral("تقرير بالمنتجات مع سعر البيع")));
    const QStringList opened = m_opened.take();
    ASSERT_EQ(opened.size(), 1);
    // 19 % on Milk's 100: 119, and 119 x 4.7 in the value total, with
    // 7 x -2 and 12 x 3 of the others.
    const QString taxed = support::pdfPlainText(opened[0]);
    // 138.0 is the sum of the prices, 119 + 7 + 12, as Soap and Tea carry no tax. The value is
    // 559.3 - 14 + 36 = 581.3.
    for (const char* expected : {"شامل الضريبة", "119.0", "138.0", "581.3"})
        EXPECT_TRUE(taxed.contains(QString::fromUtf8(expected))) << expected << "\n" << taxed.toStdString();
}

TEST_F(ProductListReportsTest, AReportThatCannotBeReadSaysSoAndOpensNothing)
{
    auto* list = open<Myprd>(ScreenId::Myprd);
    // Dropped after the list has opened, so that it is the report's reading that fails and not the
    // screen's.
    support::query(QStringLiteral("DROP TABLE retprod2"));
    QString said;
    QString bar;
    support::onNextModal([&](QWidget* menu) {
        said = chooseEntry(menu, QStringLiteral("جرد"));
        // The label belongs to the menu, so its text is copied before the menu closes. If there is
        // no such label, bar stays empty and the check below fails.
        if (auto* shown = menu->findChild<QLabel*>(QStringLiteral("snackbar")))
            bar = shown->text();
        menu->close();
    });
    list->findChild<QPushButton*>(QStringLiteral("report"))->click();
    // Said in the red bar of the menu, no message to answer.
    EXPECT_FALSE(bar.isEmpty());
    EXPECT_TRUE(m_opened.take().isEmpty());
}

TEST_F(ProductListReportsTest, TheLastPricesReportHoldsOnlyTheLoadedProducts)
{
    // Both products get a purchase at the same cost. Soap missing from the report is then due to
    // the search, not to a lack of purchases.
    for (qint64 id : {m_milk, m_soap}) {
        const qint64 invoice = support::query(QStringLiteral("INSERT INTO factb (fact_type, total, moard_id, date, time) "
                                                             "VALUES (1, 0, 0, '2024-3-5', '10:00:00') RETURNING factb_id"))
                                   .first()
                                   .integer(QStringLiteral("factb_id"));
        support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_cost, product_quantity) "
                                      "VALUES (0, ?, ?, 61.25, 3)"),
                       {invoice, id});
    }
    auto* list = open<Myprd>(ScreenId::Myprd);
    // The search comes before the menu is opened: it leaves Milk alone in the list, and the report
    // covers what the list has loaded.
    list->searchProducts(QStringLiteral("Milk"));
    support::onNextModal([&](QWidget* menu) {
        EXPECT_EQ(chooseEntry(menu, QStringLiteral("تقرير اخر 10 اسعار شراء منتج")), QString());
        menu->close();
    });
    list->findChild<QPushButton*>(QStringLiteral("report"))->click();
    const QStringList opened = m_opened.take();
    ASSERT_EQ(opened.size(), 1);
    // The invoice date was stored as 2024-3-5, and the report is expected to print it padded,
    // 2024-03-05.
    const QString text = support::pdfPlainText(opened[0]);
    for (const char* expected : {"Milk", "2024-03-05", "61.25"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Soap")));
}

TEST_F(ProductListReportsTest, RollLabelsGoOneJobPerLabelInRowOrder)
{
    printerapp::barcodePrinter = support::PdfPrinter::record();
    struct Case {
        const char* name;
        QString repetitions;
        bool byStock;
        QStringList jobs; // the code on each label, in order
    };
    // With byStock on, the typed 9 has no effect: the count is each product's stock cut to a whole
    // number, and a negative stock gives no label. With it off, 3 repetitions of two rows make 6
    // jobs, all of Milk's before Soap's.
    const Case cases[] = {
        {"three of each selected row", QStringLiteral("3"), false,
         {"6111245", "6111245", "6111245", "6111246", "6111246", "6111246"}},
        {"the whole stock: 4.7 gives 4, -2 none", QStringLiteral("9"), true,
         {"6111245", "6111245", "6111245", "6111245"}},
        {"the defaults print nothing", QStringLiteral("0"), false, {}},
    };
    const Rows selected = products().mid(0, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so that its files count from 1 again and hold that case's
        // jobs alone.
        support::PdfPrinter printer;
        RollLabelsDialog dialog(nullptr, selected, QStringLiteral("دج"), QStringLiteral("متجر النور"), printer.sender());
        dialog.findChild<QLineEdit*>(QStringLiteral("repetitions"))->setText(c.repetitions);
        dialog.findChild<QCheckBox*>(QStringLiteral("byStock"))->setChecked(c.byStock);
        dialog.show();
        EXPECT_EQ(carryOn(&dialog), QString());
        // Zero labels is not a refusal: the dialog is accepted with no message even when nothing
        // was printed.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        QStringList jobs;
        // Jobs are numbered from 1 in text(n), while files() is a list indexed from 0.
        for (int n = 1; n <= printer.files().size(); ++n) {
            const QString text = printer.text(n);
            jobs << (text.contains(QStringLiteral("6111245")) ? QStringLiteral("6111245") : QStringLiteral("6111246"));
        }
        EXPECT_EQ(jobs, c.jobs);
        EXPECT_EQ(printer.printers().size(), c.jobs.size());
    }
}

TEST_F(ProductListReportsTest, RefusedRollLabelsPrintNothingAndKeepTheDialog)
{
    struct Case {
        const char* name;
        QString repetitions;
        bool printer;
        QString message;
    };
    // Each case has a single cause: the bad counts come with a printer chosen, and the missing
    // printer comes with a valid count of 1.
    const Case cases[] = {
        {"not a whole number", QStringLiteral("2.5"), true, S::labelRepetitionsInvalid()},
        {"negative", QStringLiteral("-1"), true, S::labelCountNegative()},
        {"no label printer", QStringLiteral("1"), false, S::labelPrinterNotChosen()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set or cleared on every pass, as the global keeps the value of the case before.
        if (c.printer)
            printerapp::barcodePrinter = support::PdfPrinter::record();
        else
            printerapp::barcodePrinter.reset();
        support::PdfPrinter printer;
        RollLabelsDialog dialog(nullptr, products(), QStringLiteral("دج"), QString(), printer.sender());
        dialog.findChild<QLineEdit*>(QStringLiteral("repetitions"))->setText(c.repetitions);
        dialog.show();
        EXPECT_EQ(carryOn(&dialog), c.message);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(printer.files().isEmpty());
    }
}

TEST_F(ProductListReportsTest, TheShopNameSwitchShowsOnlyForTheLargeLabel)
{
    printerapp::barcodePrinter = support::PdfPrinter::record();
    support::PdfPrinter printer;
    RollLabelsDialog dialog(nullptr, products().mid(2, 1), QStringLiteral("دج"), QStringLiteral("متجر النور"),
                            printer.sender());
    dialog.show();
    // isVisible() is true only for a child of a shown window, so the dialog is shown before the
    // switch is checked.
    QWidget* shopName = dialog.findChild<QWidget*>(QStringLiteral("hideShopName"));
    EXPECT_EQ(dialog.size(), labels::LabelKind::Label40x20);
    EXPECT_FALSE(shopName->isVisible());
    dialog.findChild<QPushButton*>(QStringLiteral("size50x40"))->click();
    EXPECT_TRUE(shopName->isVisible());
    dialog.findChild<QLineEdit*>(QStringLiteral("repetitions"))->setText(QStringLiteral("1"));
    EXPECT_EQ(carryOn(&dialog), QString());
    ASSERT_EQ(printer.files().size(), 1);
    // PDF pages are measured in points: 50 mm / 25.4 x 72 = 141.7.
    EXPECT_NEAR(support::pdfInfo(printer.files()[0]).pageSize.width(), 141.7, 0.5);
    EXPECT_TRUE(support::pdfPlainText(printer.files()[0]).contains(QStringLiteral("متجر النور")));
}

TEST_F(ProductListReportsTest, TheA4SheetPrintsOneJobAndStaysOpen)
{
    // The sheet goes to the invoice printer; the roll labels above use the barcode printer.
    printerapp::invoicePrinter = support::PdfPrinter::record();
    support::PdfPrinter printer;
    LabelSheetDialog dialog(nullptr, products().mid(0, 2), printer.sender());
    dialog.show();
    // The defaults hold 0 labels per row: refused, nothing printed.
    EXPECT_EQ(carryOn(&dialog), S::labelSheetCountInvalid());
    EXPECT_TRUE(printer.files().isEmpty());
    // One field is made valid at a time. With 4 per row, the "x" in repetitions is the only reason
    // left for the second refusal, which has the same message.
    dialog.findChild<QLineEdit*>(QStringLiteral("perRow"))->setText(QStringLiteral("4"));
    dialog.findChild<QLineEdit*>(QStringLiteral("repetitions"))->setText(QStringLiteral("x"));
    EXPECT_EQ(carryOn(&dialog), S::labelSheetCountInvalid());
    dialog.findChild<QLineEdit*>(QStringLiteral("repetitions"))->setText(QStringLiteral("2"));
    EXPECT_EQ(carryOn(&dialog), QString());
    // The roll dialog is accepted after printing, but this one stays open, so the same dialog
    // serves for the next attempt.
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(printer.files().size(), 1);
    EXPECT_EQ(support::pdfInfo(printer.files()[0]).pages, 2);
    EXPECT_TRUE(support::pdfPlainText(printer.files()[0]).contains(QStringLiteral("Milk")));

    // With the printer gone and the counts still valid, the refusal names the printer, and the
    // file count stays at the 1 already printed.
    printerapp::invoicePrinter.reset();
    EXPECT_EQ(carryOn(&dialog), S::printerNotChosen());
    EXPECT_EQ(printer.files().size(), 1);
}

TEST_F(ProductListReportsTest, TheListsButtonsOpenTheLabelDialogsOnTheTickedRows)
{
    auto* list = open<Myprd>(ScreenId::Myprd);
    // Row 1 is ticked once and stays the selection for both buttons.
    list->model()->setSelected(1, true);
    for (const char* button : {"labels", "labelSheet"}) {
        SCOPED_TRACE(button);
        QString opened;
        support::onNextModal([&](QWidget* dialog) {
            opened = dialog->objectName();
            // The button's text ends with a space, which is part of what is looked up.
            support::clickButton(dialog, QStringLiteral("تراجع "));
        });
        list->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        // strcmp compares the characters; == on two const char* would compare addresses.
        EXPECT_EQ(opened, QString::fromLatin1(std::strcmp(button, "labels") == 0 ? "rollLabelsDialog" : "labelSheetDialog"));
    }
}

} // namespace
