// Every report of the report centre on one data file whose amounts and
// quantities carry the binary noise of sums and products (0.1 + 0.2,
// 0.4 x 1.5): each entry of the registry run as the user runs it (a
// document tile at once; a dialog's tiles in turn, a spreadsheet export
// left out; a picker's first choice), and each written document read
// back. No figure prints more decimals than its column allows, no text
// breaks inside a word or a date, and the figures are the same whatever
// the interface language.
#include "base/prefs.h"
#include "base/texts/language.h"
#include "data/startup/startsequence.h"
#include "support/builders.h"
#include "support/documentsfolder.h"
#include "support/laidwords.h"
#include "support/openedfiles.h"
#include "support/pdftools.h"
#include "support/screentest.h"
#include "support/supplierrows.h"
#include "ui/reports/categorypicker.h"
#include "ui/reports/newrapportscreen.h"
#include "ui/reports/paymentmethoddialog.h"
#include "ui/reports/productsearchdialog.h"
#include "ui/reports/reportcatalogue.h"
#include "ui/reports/reportregistry.h"
#include "ui/reports/userchooser.h"
#include "ui/widgets/reportitemtile.h"
#include "ui/widgets/reportmenudialog.h"

#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

#include <memory>
#include <vector>

namespace {

// One document as the run wrote it: which entry, its text, its tree.
struct Written {
    QString what;
    QString text;
    doc::Document document;
};

class EveryReportTest : public support::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        SqlDb db;
        ASSERT_TRUE(startup::runAll(db, QStringLiteral("null")).isEmpty());
        prefs::setText(QStringLiteral("selectedEndDate"), QStringLiteral("2024-03-01"));
        writeNoisyFile();
    }

    void TearDown() override
    {
        texts::load(texts::Locale::fromName(u"ar"));
        ScreenTest::TearDown();
    }

    static void TearDownTestSuite() { s_arabic.reset(); }

    // The run in the program's own language, made by the first test of the
    // process that reads it and read by the others: each test writes the
    // same file in SetUp and the run reads it the same way, and one run of
    // every report takes a good part of a minute.
    const std::vector<Written>& arabicRun()
    {
        if (!s_arabic)
            s_arabic = std::make_unique<std::vector<Written>>(runEveryReport());
        return *s_arabic;
    }

    // Values as a year of postings leaves them in REAL columns: sums and
    // products a binary double cannot hold exactly.
    static void writeNoisyFile()
    {
        const double third = 0.1 + 0.2;   // 0.30000000000000004
        const double product = 0.4 * 1.5; // 0.6000000000000001
        EXPECT_EQ(support::newClient({.name = QStringLiteral("سامي الحداد"), .balance = -third}), 1);
        const qint64 supplier = support::addSupplier(QStringLiteral("مورد الشرق"), third);
        EXPECT_EQ(support::newProduct({.name = QStringLiteral("حليب طازج"),
                                       .barcode = 111,
                                       .price = 1.5,
                                       .cost = 0.4,
                                       .stock = third,
                                       .classname = QStringLiteral("ألبان"),
                                       .expiry = QStringLiteral("2024-03-10")}),
                  1);
        EXPECT_EQ(support::newProduct({.name = QStringLiteral("سكر ابيض"),
                                       .barcode = 222,
                                       .price = 0.7,
                                       .cost = 0.1,
                                       .stock = 1.1 + 2.2,
                                       .unit = QStringLiteral("كغ"),
                                       .classname = QVariant(),
                                       .expiry = QStringLiteral("2024-03-20")}),
                  2);
        // Sales: a cash, a credit and a card invoice, and one cancelled.
        const auto sale = [](int id, int type, double total, double rest, int state, const char* date) {
            support::query(QStringLiteral("INSERT INTO fact (fact_id, fact_type, total, paye, rest, rimis, tax, state, amil_id, "
                                          "date, time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, '10:00:00')"),
                           {id, type, total, total - rest, rest, 0.1 + 0.2, 0.1 * 3, state, QString::fromLatin1(date)});
        };
        const auto line = [](const char* table, int fact, int productId, const char* name, double price, double quantity) {
            support::query(QStringLiteral("INSERT INTO %1 (tab_id, fact_id, product_id, product_name, product_price, "
                                          "price_total, product_quantity, product_tax, rimis) VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(QLatin1String(table)),
                           {fact, productId, QString::fromUtf8(name), price, price * quantity, quantity, 0.1 * 3, 0.1 + 0.2});
        };
        sale(1, 5, product, 0, 0, "2024-03-02");
        line("saledprod", 1, 1, "حليب طازج", 1.5, 0.4);
        sale(2, 4, third, 0.1 + 0.1, 0, "2024-03-03");
        line("saledprod", 2, 2, "سكر ابيض", 0.7, 0.1);
        line("saledprod", 2, 2, "سكر ابيض", 0.7, 0.2);
        sale(3, 3, 0.1 * 3, 0, 0, "2024-03-04");
        line("saledprod", 3, 1, "حليب طازج", 1.5, 0.2);
        sale(4, 5, third, 0, 2, "2024-03-05");
        support::query(QStringLiteral("INSERT INTO canceldsla (fact_id, product_id, product_name, product_price, price_total, "
                                      "product_quantity) VALUES (4, 2, 'سكر ابيض', 0.7, ?, ?), (4, 2, 'سكر ابيض', 0.7, ?, ?)"),
                       {0.7 * 0.1, 0.1, 0.7 * 0.2, 0.2});
        // A basket brought back: two lines of the same product.
        support::query(QStringLiteral("INSERT INTO freturn (fr_id, f_id, fact_type, total, state, momid, momname, date, time) "
                                      "VALUES (1, 0, 0, ?, 0, 1, 'سامي الحداد', '2024-03-06', '11:00:00')"),
                       {third});
        support::query(QStringLiteral("INSERT INTO retprod2 (fr_id, type, product_id, product_name, product_cost, cost_total, "
                                      "product_quantity) VALUES (1, 0, 2, 'سكر ابيض', 0.7, ?, 0.1), (1, 0, 2, 'سكر ابيض', 0.7, ?, 0.2)"),
                       {0.7 * 0.1, 0.7 * 0.2});
        // Purchases: cash and on term, of 1.5 at 0.4 and of 0.1 and 0.2.
        const auto purchase = [supplier](int id, int type, double total, double rest, const char* date) {
            support::query(QStringLiteral("INSERT INTO factb (factb_id, fact_type, total, paye, rest, rimis, state, moard_id, "
                                          "date, time) VALUES (?, ?, ?, ?, ?, 0, 0, ?, ?, '09:00:00')"),
                           {id, type, total, total - rest, rest, supplier, QString::fromLatin1(date)});
        };
        const auto bought = [](int factb, int productId, const char* name, double cost, double quantity) {
            support::query(QStringLiteral("INSERT INTO buyprod (bey_id, factb_id, product_id, product_name, product_cost, "
                                          "product_quantity, cost_total) VALUES (0, ?, ?, ?, ?, ?, ?)"),
                           {factb, productId, QString::fromUtf8(name), cost, quantity, cost * quantity});
        };
        purchase(1, 5, product, 0, "2024-03-02");
        bought(1, 1, "حليب طازج", 0.4, 1.5);
        purchase(2, 4, third, third, "2024-03-03");
        bought(2, 2, "سكر ابيض", 0.1, 0.1);
        bought(2, 2, "سكر ابيض", 0.1, 0.2);
        // Vouchers, the cash journal, expenses and a write-off.
        for (const double amount : {0.1, 0.2}) {
            support::query(QStringLiteral("INSERT INTO sandam (sand_type, type_daf, mlgh, amil_id, date, time, byn, fid) "
                                          "VALUES (1, 1, ?, 1, '2024-03-07', '11:00:00', 'دفعة نقدا', 1)"),
                           {amount});
            support::addSupplierVoucher(supplier, 2, amount, QStringLiteral("دفعة نقدا"), 1, QStringLiteral("2024-03-07"));
            support::query(QStringLiteral("INSERT INTO editboxmoney (amount, date, time, couse, typename, tablee_id, type) "
                                          "VALUES (?, '2024-03-08', '10:00:00', '', 'frombox', 1, 1)"),
                           {amount});
            support::query(QStringLiteral("INSERT INTO Masrofat (foracc, byn, date, time, mas_type, amount) "
                                          "VALUES ('كهرباء', 'فاتورة الشهر', '2024-03-08', '09:05:00', 1, ?)"),
                           {amount});
        }
        support::query(QStringLiteral("INSERT INTO expproducts (product_id, product_quantity, date, time, sabab) VALUES "
                                      "(1, 1.5, '2024-03-09', '10:00:00', 'تالف')"));
    }

    // Opens the report centre and presses the tile, its section opened
    // first.
    void tap(const QString& key)
    {
        auto* centre = open<NewRapportScreen>(ScreenId::NewRapportScreen);
        ASSERT_NE(centre, nullptr);
        QPushButton* tile = centre->tile(key);
        ASSERT_NE(tile, nullptr) << key.toStdString();
        for (const reportcatalogue::Section& s : reportcatalogue::sections()) {
            if (s.entries.contains(key) && !tile->isVisible())
                press(centre->sectionHeader(s.key));
        }
        press(tile);
    }

    // Takes the first choice of the picker on top, if one is.
    void pickFirst()
    {
        QWidget* top = QApplication::activeModalWidget();
        if (auto* search = qobject_cast<ProductSearchDialog*>(top)) {
            support::typeText(search->searchField(), QStringLiteral("ا"));
            EXPECT_TRUE(QTest::qWaitFor([&] { return search->resultCount() > 0 && !search->isLoading(); }, 3000));
            QListView* list = search->resultsList();
            list->setFocus();
            list->setCurrentIndex(list->model()->index(0, 0));
            QTest::keyClick(list, Qt::Key_Return);
        } else if (auto* categories = qobject_cast<CategoryPicker*>(top)) {
            // The picker reads its categories once it is shown.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !categories->cards().isEmpty(); }, 3000));
            press(categories->cards().first());
        } else if (auto* users = qobject_cast<UserChooser*>(top)) {
            pressKey(users->list(), Qt::Key_Return);
        } else if (auto* methods = qobject_cast<PaymentMethodDialog*>(top)) {
            ASSERT_FALSE(methods->methodButtons().isEmpty());
            press(methods->methodButtons().first());
        }
        QApplication::processEvents();
    }

    // What the last step wrote and opened, kept under `what`.
    void keep(const QString& what)
    {
        std::vector<doc::Document> documents = m_written.take();
        const QStringList opened = m_opened.take();
        EXPECT_EQ(size_t(opened.size()), documents.size()) << what.toStdString();
        for (size_t i = 0; i < documents.size() && i < size_t(opened.size()); ++i)
            m_runs.push_back({what, support::pdfPlainText(opened[int(i)]), std::move(documents[i])});
    }

    // Closes whatever is left over the report centre.
    static void closeDialogs()
    {
        for (int i = 0; i < 5 && QApplication::activeModalWidget(); ++i) {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->done(QDialog::Rejected);
            QApplication::processEvents();
        }
    }

    // Every entry of the registry to the documents it writes.
    std::vector<Written> runEveryReport()
    {
        m_runs.clear();
        const ReportRegistry registry = standardRegistry();
        QStringList keys = registry.keys();
        keys.sort();
        for (const QString& key : keys) {
            const ReportRegistry::Entry* entry = registry.find(key);
            if (entry->kind == ReportRegistry::Kind::Screen)
                continue;
            tap(key);
            auto* menu = qobject_cast<ReportMenuDialog*>(QApplication::activeModalWidget());
            if (!menu) {
                pickFirst();
                keep(key);
                closeDialogs();
                continue;
            }
            const int tiles = int(menu->findChildren<ReportItemTile*>().size());
            for (int i = 0; i < tiles; ++i) {
                if (!menu) {
                    tap(key);
                    menu = qobject_cast<ReportMenuDialog*>(QApplication::activeModalWidget());
                }
                EXPECT_NE(menu, nullptr) << key.toStdString();
                if (!menu)
                    break;
                ReportItemTile* tile = menu->findChildren<ReportItemTile*>().value(i);
                if (!tile || tile->findChild<QLabel*>(QStringLiteral("excelBadge")))
                    continue;
                const QString what = key + QStringLiteral(" / ") + tile->title();
                const QPointer<ReportMenuDialog> alive(menu);
                press(tile);
                if (alive && QApplication::activeModalWidget() == alive.data()) {
                    keep(what);
                    if (nav().depth() > 1) {
                        // A screen pushed over the dialog (the product sales).
                        closeDialogs();
                        menu = nullptr;
                    }
                    continue;
                }
                pickFirst();
                keep(what);
                closeDialogs();
                menu = nullptr;
            }
            closeDialogs();
        }
        return std::move(m_runs);
    }

    support::DocumentsFolder m_documents;
    support::OpenedFiles m_opened;
    support::WrittenDocuments m_written;
    std::vector<Written> m_runs;
    static inline std::unique_ptr<std::vector<Written>> s_arabic;
};

// The figures of a text, as they read: digits with the marks between them.
// Times are left out: each run prints the moment the centre opened.
QStringList figuresOf(QString text)
{
    static const QRegularExpression time(QStringLiteral("\\d{1,2}:\\d{1,2}(:\\d{1,2})?"));
    static const QRegularExpression figure(QStringLiteral("\\d(?:[\\d.,\\x{202F}\\x{00A0}]*\\d)?"));
    text.remove(time);
    QStringList out;
    for (auto it = figure.globalMatch(text); it.hasNext();)
        out << it.next().captured();
    return out;
}

TEST_F(EveryReportTest, NoFigureCarriesTheNoiseOfASumOrAProduct)
{
    const std::vector<Written>& runs = arabicRun();
    // Each entry wrote its documents; the charts dialog writes none.
    QSet<QString> wrote;
    for (const Written& w : runs)
        wrote.insert(w.what.section(QLatin1Char(' '), 0, 0));
    const ReportRegistry registry = standardRegistry();
    for (const QString& key : registry.keys()) {
        if (registry.find(key)->kind != ReportRegistry::Kind::Screen && key != QLatin1String("disp5")) {
            EXPECT_TRUE(wrote.contains(key)) << key.toStdString();
        }
    }
    for (const Written& w : runs) {
        SCOPED_TRACE(w.what.toStdString());
        // Money at the shop's 2 places, quantities at their 3.
        EXPECT_EQ(support::figuresBeyond(w.text, 3).join(QStringLiteral("  ")).toStdString(), "") << w.text.toStdString();
    }
}

TEST_F(EveryReportTest, NoCellBreaksInsideAWordOrADate)
{
    for (const Written& w : arabicRun())
        EXPECT_EQ(support::brokenWords(w.document).join(QStringLiteral("  /  ")).toStdString(), "") << w.what.toStdString();
}

TEST_F(EveryReportTest, TheFiguresAreTheSameWhateverTheInterfaceLanguage)
{
    const std::vector<Written>& arabic = arabicRun();
    for (const char* language : {"fr", "en"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(texts::load(texts::Locale::fromName(QString::fromLatin1(language))));
        const std::vector<Written> other = runEveryReport();
        ASSERT_EQ(other.size(), arabic.size());
        for (size_t i = 0; i < arabic.size(); ++i)
            EXPECT_EQ(figuresOf(other[i].text).join(QLatin1Char(' ')).toStdString(),
                      figuresOf(arabic[i].text).join(QLatin1Char(' ')).toStdString())
                << arabic[i].what.toStdString();
    }
}

} // namespace
