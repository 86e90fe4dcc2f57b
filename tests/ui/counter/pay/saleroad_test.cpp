// The road of one sale through the real screens, driven by keys on a real
// data file: two codes scanned, F7, the amount typed, save, print; the
// invoice, its lines, the stock, the cash box and its journal as written,
// and the ticket as a printer writing a PDF file received it.
#include "checkoutfixture.h"

#include "documents/engine/output.h"
#include "support/pdftools.h"

#include <QPrinter>

namespace {

using paytest::CheckoutTest;

class SaleRoadTest : public CheckoutTest {
protected:
    // The invoice printer replaced by a printer that writes each copy to a
    // PDF file of its own.
    void printToPdfFiles()
    {
        checkout::setOutput([this](const doc::Document& d) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            m_pdfs.append(m_dir.filePath(QStringLiteral("copy%1.pdf").arg(m_pdfs.size() + 1)));
            printer.setOutputFileName(m_pdfs.last());
            return doc::output::printDirect(d, printer);
        });
    }

    static QString rowsOf(const char* sql)
    {
        QStringList out;
        for (const Row& r : support::query(QString::fromLatin1(sql))) {
            QStringList cells;
            for (const QVariant& v : r.values())
                cells << (v.isNull() ? QStringLiteral("null") : v.toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }

    QStringList m_pdfs;
};

TEST_F(SaleRoadTest, ScanPayPrint)
{
    printToPdfFiles();
    open();
    scan(QStringLiteral("111"));
    scan(QStringLiteral("222"));
    ASSERT_EQ(rows(), 2);

    press(Qt::Key_F7);
    PayDialog* pay = shown<PayDialog>();
    ASSERT_NE(pay, nullptr);
    activate(pay);
    // The amount paid has the focus, its text selected: typing replaces it.
    ASSERT_EQ(QApplication::focusWidget(), field(pay, "paid"));
    EXPECT_EQ(field(pay, "paid")->selectedText().toStdString(), "0");
    type(QStringLiteral("102.5"));
    EXPECT_EQ(field(pay, "rest")->text().toStdString(), "0.00");
    click(pay, QStringLiteral("save"));

    SavedSaleDialog* saved = shown<SavedSaleDialog>();
    ASSERT_NE(saved, nullptr);
    click(saved, QStringLiteral("print"));

    const QString today = Shop::dateStr();
    EXPECT_EQ(rowsOf("SELECT fact_id, fact_type, total, paye, rest, rimis, tax, amil_id, state, date FROM fact")
                  .toStdString(),
              ("1|5|102.5|102.5|0|0|0|0|0|" + today).toStdString());
    EXPECT_EQ(rowsOf("SELECT tab_id, fact_id, product_id, product_name, product_price, price_total, product_quantity "
                     "FROM saledprod ORDER BY rowid")
                  .toStdString(),
              "1|1|1|Milk|100|100|1\n1|1|2|Bread|2.5|2.5|1");
    EXPECT_EQ(rowsOf("SELECT product_id, product_quantity FROM products2 ORDER BY product_id").toStdString(),
              "1|9\n2|49");
    EXPECT_EQ(rowsOf("SELECT total FROM money").toStdString(), "102.5");
    EXPECT_EQ(rowsOf("SELECT amount, type, typename, tablee_id, date FROM editboxmoney").toStdString(),
              ("102.5|1|fact|1|" + today).toStdString());

    ASSERT_EQ(m_pdfs.size(), 1);
    EXPECT_GT(support::pdfInfo(m_pdfs.first()).pages, 0);
    const QString ticket = support::pdfText(m_pdfs.first());
    for (const char* text : {"Milk", "Bread", "102.50"})
        EXPECT_TRUE(ticket.contains(QString::fromLatin1(text))) << text << " not in:\n" << ticket.toStdString();

    // The counter waits for the next customer.
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(m_shop->state().factNumber, 2);
}

} // namespace
