// A sales invoice saved earlier, read back from a real data file and laid
// out again: the file "1.pdf" and the A4 and A5 prints, checked on the
// written PDF's text and on the document tree.
#include "domain/sales/salefixture.h"

#include "base/bidi.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/prefs.h"
#include "documents/engine/output.h"
#include "documents/sales/counterprint.h"
#include "documents/sales/storedinvoiceprint.h"
#include "support/builders.h"
#include "support/pdfprinter.h"
#include "support/pdftools.h"
#include "support/qtprinters.h"
#include "support/saledocs.h"
#include "support/scopedprefs.h"
#include "support/testimages.h"

#include <QDir>
#include <QFileInfo>

namespace {

using namespace salestest;

class StoredInvoiceTest : public SaleFileTest {
public:
    void SetUp() override
    {
        SaleFileTest::SetUp();
        exec("UPDATE iadadat SET Storename = 'Dar Salam', address = 'Rue 5 Oran', phone = '0550123456', "
             "omla = 'DA', omlapart = 'cts', nd = 'NIF77', nst = NULL, nai = '', ntihsa = 'NIS5', "
             "store_image = 'null', signator = 'null', numpart = 2");
        pos::nameuser = QStringLiteral("Karim");
        QDir().mkpath(QFileInfo(doc::output::documentsPath(QStringLiteral("1.pdf"))).absolutePath());
    }
    void TearDown() override
    {
        pos::nameuser.clear();
        SaleFileTest::TearDown();
    }

    struct Line {
        const char* name;
        double price, quantity, total, tax, discount;
        qint64 product; // 0 for a product that no longer exists
    };

    qint64 storeInvoice(int type, double total, double rimis, double paid, double rest, std::optional<double> returner,
                        qint64 client, const char* note, const std::vector<Line>& lines)
    {
        // The tax charged, as a posting stores it.
        double tax = 0;
        for (const Line& l : lines)
            tax += money::roundHalfAwayFromZero(2, l.tax * l.quantity);
        auto id = m_db.insertData(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, rimis, tax, returner, "
                                                 "amil_id, byn, date, time, state) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                                 "'2024-06-02', '11:20:30', 0)"),
                                  {type, total, paid, rest, rimis, tax, returner ? QVariant(*returner) : QVariant(), client,
                                   QString::fromUtf8(note)});
        EXPECT_TRUE(id.ok());
        for (const Line& l : lines) {
            exec("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, price_total, "
                 "product_quantity, product_tax, rimis) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {id.value(), id.value(), l.product, QString::fromUtf8(l.name), l.price, l.total, l.quantity, l.tax,
                  l.discount});
        }
        return id.valueOr(0);
    }

    doc::Document storedA4(qint64 id, salesdocs::QuantityText quantities = salesdocs::QuantityText::Short)
    {
        auto record = sales::loadSaleDocument(m_db, id);
        EXPECT_TRUE(record.ok());
        const auto inv = storedinvoices::fromRecord(record.value(), storedinvoices::summaryOf(record.value().header,
                                                                                             QStringLiteral("اجل")),
                                                    prefs::booleanOr(QStringLiteral("bool8"), false));
        auto d = salesdocs::storedInvoiceA4(inv, quantities, support::fakeWords);
        EXPECT_TRUE(d.ok());
        return d.valueOr({});
    }

    // The texts of a block without the marks that keep values whole.
    static QStringList plainTexts(const doc::Node& block)
    {
        QStringList out;
        for (const QString& t : doc::texts(block))
            out << bidi::plain(t);
        return out;
    }

    // The totals rows under the lines, amount | label | third cell.
    static QStringList summaryRows(const doc::Document& d)
    {
        QStringList out;
        for (const doc::Table* t : doc::tables(d)) {
            if (t->border == 0.0)
                out << doc::cellTexts(t->rows.front()).join(QLatin1Char('|'));
        }
        return out;
    }

    static QStringList lineRows(const doc::Document& d)
    {
        QStringList out;
        for (const doc::Table* t : doc::tables(d)) {
            if (t->headerRows == 1) {
                for (size_t r = 1; r < t->rows.size(); ++r)
                    out << bidi::plain(doc::cellTexts(t->rows[r]).join(QLatin1Char('|')));
            }
        }
        return out;
    }

    support::ScopedPreferences m_prefs;
};

// One table of stored invoices through the file routine: what the written
// "1.pdf" says, and the blocks, lines and totals rows of its document.
TEST_F(StoredInvoiceTest, TheFileShowsWhatTheInvoiceStored)
{
    exec("UPDATE amil SET amil_address = NULL, amil_number = '0661223344', amil_nmmf = NULL, amil_nmrc = '', "
         "amil_nmai = 'AI42', amil_nmnis = 'null' WHERE amil_num = 1");
    exec("UPDATE products2 SET price_unit = 'كغ' WHERE product_id = 2");

    const QStringList shop{QStringLiteral("Dar Salam"), QStringLiteral("Rue 5 Oran"), QStringLiteral("0550123456"),
                           QStringLiteral("NIF:NIF77"), QStringLiteral("NIS:NIS5")};
    struct Case {
        const char* name;
        int type;
        double total, rimis, paid, rest;
        std::optional<double> returner;
        qint64 client;
        const char* note;
        std::vector<Line> lines;
        bool barcode;
        QStringList header;  // client lines, then the shop's
        QStringList inFile;  // found in the PDF's text
        QStringList lineRows;
        QStringList rows;    // the totals rows
    };
    const Case cases[] = {
        {"cash sale without a client, a line of a product gone, change handed back",
         5, 50, 0, 70, -20, 20, 0, "", {{"صابون", 25, 2, 50, 0, 0, 0}}, false,
         shop,
         {QStringLiteral("صابون"), QStringLiteral("Karim"), QStringLiteral("70.00"), QStringLiteral("-20.00")},
         {QStringLiteral("50.00|2|25.00|صابون |1")},
         {QStringLiteral("50.00|صافي الفاتورة| عدد المنتجات : 1"), QStringLiteral("70.00|المدفوع|   عدد القطع : 2.0"),
          QStringLiteral("-20.00|الباقي|"), QStringLiteral("20.00|المرجع للعميل|")}},
        // A line of 10 x 2 with 1 off per piece and 3 off the invoice: the
        // posting stores total 18 and discount 5; the net is 15, as paid.
        {"credit sale to a client with some identifiers, a note and both discounts",
         4, 18, 5, 15, 0, std::nullopt, Amina, "يسلم الاثنين", {{"خبز", 10, 2, 20, 0, 1, Bread}}, false,
         QStringList{QStringLiteral("العميل :Amina"), QString(), QStringLiteral("0661223344"), QStringLiteral("AI:AI42")} + shop,
         {QStringLiteral("Amina"), QStringLiteral("AI42"), QStringLiteral("يسلم الاثنين"), QStringLiteral("الملاحظة")},
         {QStringLiteral("20.00|2|10.00|خبز [كغ]|1")},
         {QStringLiteral("5.00| (-)الخصم|"), QStringLiteral("15.00|صافي الفاتورة| عدد المنتجات : 1"),
          QStringLiteral("15.00|المدفوع|   عدد القطع : 2.0"), QStringLiteral("0.00|الباقي|"),
          QStringLiteral("0.00|المرجع للعميل|")}},
        // The tax charged: 1.5 a piece on 3 pieces and 0.25 on 1.5 kg.
        {"card sale with taxed lines, a fractional quantity and the barcode",
         3, 334.875, 0, 334.875, 0, 5, 0, "", {{"Milk", 100, 3, 300, 1.5, 0, Milk}, {"خبز", 20, 1.5, 30, 0.25, 0, Bread}},
         true, shop,
         {QStringLiteral("Milk"), QStringLiteral("334.88"), QStringLiteral("4.88")},
         {QStringLiteral("300.00|3|100.00|Milk  |1"), QStringLiteral("30.00|1.5|20.00|خبز [كغ]|2")},
         {QStringLiteral("4.88|الضريبة (+)|"), QStringLiteral("334.88|صافي الفاتورة| عدد المنتجات : 2"),
          QStringLiteral("334.88|المدفوع|   عدد القطع : 4.5"), QStringLiteral("0.00|الباقي|"),
          QStringLiteral("5.00|المرجع للعميل|")}},
        {"a payment type outside 2 to 5 hands no change back",
         1, 10, 0, 10, 0, 4, 0, "", {{"Milk", 10, 1, 10, 0, 0, Milk}}, false, shop,
         {QStringLiteral("Milk")},
         {QStringLiteral("10.00|1|10.00|Milk  |1")},
         {QStringLiteral("10.00|صافي الفاتورة| عدد المنتجات : 1"), QStringLiteral("10.00|المدفوع|   عدد القطع : 1.0"),
          QStringLiteral("0.00|الباقي|"), QStringLiteral("0.00|المرجع للعميل|")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs::setBoolean(QStringLiteral("bool8"), c.barcode);
        const qint64 id = storeInvoice(c.type, c.total, c.rimis, c.paid, c.rest, c.returner, c.client, c.note, c.lines);

        const auto path = storedinvoices::factshow(m_db, id, QStringLiteral("اجل"));
        ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
        EXPECT_EQ(path.value(), doc::output::documentsPath(QStringLiteral("1.pdf")));
        EXPECT_EQ(support::pdfInfo(path.value()).pageSize.toSize(), QSize(595, 842));
        const QString text = support::pdfPlainText(path.value());
        for (const QString& s : c.inFile + shop)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << " not in:\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("null"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("RC:")));
        EXPECT_TRUE(text.contains(QStringLiteral("فاتورة مبيعات")));

        const doc::Document d = storedA4(id);
        EXPECT_EQ(plainTexts(d.blocks[0]), c.header);
        EXPECT_EQ(plainTexts(d.blocks[2]),
                  (QStringList{QStringLiteral("البائع:   Karim"), QStringLiteral("  التاريخ: 2024-06-02   "),
                               QStringLiteral("الوقت:   11:20:30"), QStringLiteral("نوعها :اجل"),
                               QStringLiteral("رقم الفاتورة :") + QString::number(id)}));
        EXPECT_EQ(lineRows(d), c.lineRows);
        EXPECT_EQ(summaryRows(d), c.rows);
        const auto bars = doc::barcodes(d);
        ASSERT_EQ(bars.size(), c.barcode ? 1u : 0u);
        if (c.barcode) {
            EXPECT_EQ(bars.front()->data, QString::number(id).rightJustified(12, QLatin1Char('0')));
        }
    }
}

// A sale posted by the counter and reprinted: the A4 print differs from
// the file only in how it writes quantities, the A5 print carries the
// stamp, and with no printer nothing is read or printed.
TEST_F(StoredInvoiceTest, PrintsOfAPostedSale)
{
    exec("UPDATE iadadat SET signator = ?", {QString::fromLatin1(support::pngBytes(8, 8, Qt::red).toBase64())});
    // Milk 2 x 100 with 5 off a piece (tax 19 a piece), bread 4 x 2.5; 10
    // off the invoice; 150 paid on credit.
    const qint64 id = support::postSale(m_db, {.lines = {{Milk, 2, {}, 5}, {Bread, 4}},
                                               .client = Amina,
                                               .type = sales::PayType::Credit,
                                               .paid = 150,
                                               .headerDiscount = 10})
                          .factId;
    ASSERT_NE(id, 0);
    const double paid = support::scalarReal(QStringLiteral("SELECT paye FROM fact WHERE fact_id = ?"), {id});
    const double rest = support::scalarReal(QStringLiteral("SELECT rest FROM fact WHERE fact_id = ?"), {id});

    // The file: whole quantities without a fraction; the net is what was
    // paid plus what is still owed.
    const doc::Document file = storedA4(id);
    const QStringList rows = summaryRows(file);
    EXPECT_EQ(lineRows(file), (QStringList{QStringLiteral("200.00|2|100.00|Milk  |1"), QStringLiteral("10.00|4|2.50|Bread  |2")}));
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringLiteral("20.00| (-)الخصم|")); // 10 typed and 2 x 5 off the milk
    EXPECT_EQ(rows[1], QStringLiteral("38.00|الضريبة (+)|"));
    EXPECT_EQ(rows[2], doctext::money(paid + rest, 2) + QStringLiteral("|صافي الفاتورة| عدد المنتجات : 2"));

    support::PdfPrinter printer;
    const PrinterRecord record = support::PdfPrinter::record();
    ASSERT_TRUE(storedinvoices::factshowp(m_db, id, QStringLiteral("اجل"), record, printer.sender()).ok());
    ASSERT_TRUE(storedinvoices::factshowpA5(m_db, id, QStringLiteral("اجل"), record, printer.sender()).ok());
    ASSERT_EQ(printer.files().size(), 2);
    EXPECT_EQ(printer.printers(), (QStringList{record.url, record.url}));

    const QString a4 = support::pdfPlainText(printer.files()[0]);
    EXPECT_EQ(support::pdfInfo(printer.files()[0]).pageSize.toSize(), QSize(595, 842));
    for (const char* s : {"Milk", "Bread", "2.0", "4.0", "100.00", "2.50", "38.00", "Amina"})
        EXPECT_TRUE(a4.contains(QString::fromLatin1(s))) << s << " not in:\n" << a4.toStdString();
    const doc::Document printed = storedA4(id, salesdocs::QuantityText::Plain);
    EXPECT_EQ(lineRows(printed), (QStringList{QStringLiteral("200.00|2.0|100.00|Milk  |1"), QStringLiteral("10.00|4.0|2.50|Bread  |2")}));
    EXPECT_EQ(summaryRows(printed), rows);

    // The A5 page: its own size, the same figures and the stamp at the end.
    EXPECT_EQ(support::pdfInfo(printer.files()[1]).pageSize.toSize(), QSize(420, 595));
    const QString a5 = support::pdfPlainText(printer.files()[1]);
    for (const char* s : {"Milk", "2.0", "38.00", "Amina"})
        EXPECT_TRUE(a5.contains(QString::fromLatin1(s))) << s << " not in:\n" << a5.toStdString();
    auto record5 = sales::loadSaleDocument(m_db, id);
    ASSERT_TRUE(record5.ok());
    const auto inv = storedinvoices::fromRecord(record5.value(), storedinvoices::summaryOf(record5.value().header, {}), false);
    const auto d5 = salesdocs::storedInvoiceA5(inv, support::fakeWords);
    ASSERT_TRUE(d5.ok());
    EXPECT_EQ(d5.value().margins, QMarginsF(15, 15, 15, 15));
    ASSERT_EQ(doc::images(d5.value()).size(), 1u);
    EXPECT_EQ(doc::images(d5.value()).front()->size, 40.0);
    // The stamp belongs to the A5 page alone.
    const doc::Document pageA4 = storedA4(id);
    EXPECT_TRUE(doc::images(pageA4).empty());

    // No printer: nothing is printed, on either page.
    for (auto routine : {&storedinvoices::factshowp, &storedinvoices::factshowpA5}) {
        const Status none = routine(m_db, id, QStringLiteral("اجل"), std::nullopt, printer.sender());
        ASSERT_FALSE(none.ok());
        EXPECT_EQ(none.failure().key, QStringLiteral("printerNotChosen"));
    }
    EXPECT_EQ(printer.files().size(), 2);
    // The print entry of the invoice list goes by the paper type: the 80 mm
    // ticket for anything but A4 and A5.
    const std::pair<int, int> papers[] = {{1, 595}, {4, 420}, {2, 227}, {3, 227}};
    for (const auto& [paper, width] : papers) {
        SCOPED_TRACE(paper);
        support::PdfPrinter one;
        ASSERT_TRUE(storedinvoices::printForPaper(m_db, id, QStringLiteral("اجل"), paper, record, one.sender()).ok());
        ASSERT_EQ(one.files().size(), 1);
        EXPECT_EQ(support::pdfInfo(one.files().front()).pageSize.toSize().width(), width);
        EXPECT_TRUE(support::pdfPlainText(one.files().front()).contains(QStringLiteral("Milk")));
    }
    EXPECT_EQ(storedinvoices::printForPaper(m_db, id, QStringLiteral("اجل"), 2, std::nullopt, printer.sender()).failure().key,
              QStringLiteral("printerNotChosen"));

    // An invoice the file does not hold prints nothing either.
    EXPECT_FALSE(storedinvoices::factshowp(m_db, 999, QStringLiteral("اجل"), record, printer.sender()).ok());
    EXPECT_EQ(printer.files().size(), 2);
}

// An invoice of an older file stored the tax of one piece per line: the
// stored invoice prints that tax, which its total was made with, not the
// tax its lines would give; a NULL tax is worked out from the lines.
TEST_F(StoredInvoiceTest, TheTaxRowIsTheTaxTheInvoiceStored)
{
    const qint64 id = storeInvoice(5, 297, 0, 297, 0, 0.0, 0, "", {{"Milk", 80, 3, 240, 19, 0, Milk}});
    const auto taxRow = [&] {
        for (const QString& r : summaryRows(storedA4(id))) {
            if (r.contains(QStringLiteral("الضريبة")))
                return r.section(QLatin1Char('|'), 0, 0);
        }
        return QString();
    };
    EXPECT_EQ(taxRow().toStdString(), "57.00");
    exec("UPDATE fact SET tax = 19 WHERE fact_id = ?", {id});
    EXPECT_EQ(taxRow().toStdString(), "19.00");
    exec("UPDATE fact SET tax = NULL WHERE fact_id = ?", {id});
    EXPECT_EQ(taxRow().toStdString(), "57.00");
}

} // namespace
