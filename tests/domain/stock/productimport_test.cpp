// Products taken from a sheet into a real data file: which rows are new
// products and which are known (by each road a barcode or a name can be
// known, in the catalogue or earlier in the same sheet), what a new product
// holds, and an import that fails part way leaving nothing behind.
#include "domain/stock/productimport.h"

#include "data/connectionsetup.h"
#include "data/sqldb.h"
#include "data/sqliteraw.h"
#include "domain/catalogue/productrecord.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using spreadsheet::CellRow;
using spreadsheet::Sheet;

const QDateTime now(QDate(2024, 3, 5), QTime(9, 7, 2));
const CellRow heading{QStringLiteral("barcode"), QStringLiteral("name"), QStringLiteral("sale"), QStringLiteral("cost"),
                      QStringLiteral("qty")};

stock::ImportColumns mapped()
{
    return {QStringLiteral("barcode"), QStringLiteral("name"), QStringLiteral("sale"), QStringLiteral("cost"),
            QStringLiteral("qty")};
}

class ProductImportTest : public support::CounterFileTest {
protected:
    void SetUp() override
    {
        support::CounterFileTest::SetUp();
        milk = product(QStringLiteral("حليب"), 6111245);
        support::query(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, 700)"), {milk});
        const qint64 gone = product(QStringLiteral("قديم"), 800);
        ASSERT_TRUE(catalogue::moveToDeletedBasket(m_db, gone).ok());
        const qint64 lettered = product(QStringLiteral("Lettered"), 1);
        support::query(QStringLiteral("UPDATE products2 SET product_brc = 'ABC-1' WHERE product_id = ?"), {lettered});
        product(QStringLiteral("Jus 50"), 901);
        product(QStringLiteral("Thé 'vert'"), 902);
        // The code the clock gives at `now`.
        product(QStringLiteral("Horloge"), catalogue::generatedBarcode(now));
    }

    static qint64 product(const QString& name, qint64 code)
    {
        return support::newProduct({.name = name, .barcode = code});
    }

    Result<stock::ImportOutcome> import(const QList<CellRow>& rows, const stock::ImportColumns& columns = mapped())
    {
        Sheet sheet;
        sheet.rows = QList<CellRow>{heading} + rows;
        return stock::importProducts(m_db, sheet, columns, now, 2);
    }

    static qint64 count(const char* table)
    {
        return support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
    }

    // The products past the fixture's: code, name, prices, stock, and
    // the defaults the import gives.
    static QStringList imported()
    {
        QStringList out;
        for (const Row& r : support::query(QStringLiteral(
                 "SELECT p.product_brc, typeof(p.product_brc) AS kind, p.product_name, p.product_price, p.price_cost, "
                 "p.product_quantity, p.price_unit, p.price_unitval, p.classname, p.Date_lim, p.product_qnlim, "
                 "p.price_superunit, p.product_price2, p.product_price3, p.state, p.TAX, "
                 "(SELECT group_concat(b.barcode) FROM Barcode b WHERE b.product_id = p.product_id) AS codes "
                 "FROM products2 p WHERE p.product_id > 6 ORDER BY p.product_id"))) {
            QStringList cells;
            for (const QVariant& v : r.values())
                cells << (v.isNull() ? QStringLiteral("null") : v.toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    qint64 milk = 0;
};

TEST_F(ProductImportTest, KnownRowsAreSkippedAndNewOnesBecomeProductsWithTheirBarcode)
{
    const QList<CellRow> rows = {
        // Known by a barcode: the main one, another of the same product, a
        // product's in the basket, the same number as text or as a real,
        // a text code.
        {qint64(6111245), QStringLiteral("حليب جديد"), 10, 8, 5},
        {qint64(700), QStringLiteral("x1"), 1, 1, 1},
        {qint64(800), QStringLiteral("x2"), 1, 1, 1},
        {QStringLiteral("0700"), QStringLiteral("x3"), 1, 1, 1},
        {6111245.0, QStringLiteral("x4"), 1, 1, 1},
        {QStringLiteral("ABC-1"), QStringLiteral("x5"), 1, 1, 1},
        // Known by the name, quotes, per cent and dollar signs aside.
        {qint64(9001), QStringLiteral("حليب"), 1, 1, 1},
        {qint64(9002), QStringLiteral("Jus 50%"), 1, 1, 1},
        {qint64(9003), QStringLiteral("Thé \"vert\" "), 1, 1, 1},
        // Nameless: blanks only, and an empty row.
        {qint64(9004), QStringLiteral("  "), 1, 1, 1},
        {},
        // New, then repeated within the sheet by code and by name.
        {qint64(9005), QStringLiteral("Nouveau"), 12.5, 7, 3.25},
        {qint64(9005), QStringLiteral("Autre"), 1, 1, 1},
        {qint64(9006), QStringLiteral("Nouveau"), 1, 1, 1},
        // A code of letters; numbers written as texts.
        {QStringLiteral("XY-7"), QStringLiteral("Lettres"), QStringLiteral(" 3 "), QStringLiteral("2.5"), QStringLiteral("١")},
        // No code: the clock's, moved past the codes in use.
        {QVariant(), QStringLiteral("Sans code"), 5, 4, QVariant()},
        {QStringLiteral(""), QStringLiteral("Sans code 2"), 5, 4, 0},
        // Numbers a product cannot hold.
        {qint64(9007), QStringLiteral("Prix faux"), QStringLiteral("abc"), 1, 1},
        {qint64(9008), QStringLiteral("Prix négatif"), -1, 1, 1},
        {qint64(9009), QStringLiteral("Coût vrai"), 1, true, 1},
        // The name as the sheet has it; the stock cut to 3 decimals.
        {qint64(9010), QStringLiteral("It's \"ok\" 5$"), 2, 1, 1.23456},
    };
    auto outcome = import(rows);
    ASSERT_TRUE(outcome.ok()) << outcome.failure().detail.toStdString();
    EXPECT_EQ(outcome.value().written, 5);
    EXPECT_EQ(outcome.value().known, 11);
    EXPECT_EQ(outcome.value().nameless, 2);
    EXPECT_EQ(outcome.value().refused, (QList<int>{19, 20, 21}));

    const QString clock = QString::number(catalogue::generatedBarcode(now));
    const QString next = QString::number(catalogue::generatedBarcode(now) + 1);
    const QString after = QString::number(catalogue::generatedBarcode(now) + 2);
    EXPECT_EQ(imported(), (QStringList{
                              "9005|integer|Nouveau|12.5|7|3.25| |1|لا يوجد|null|0|0|0|0|0|0|9005",
                              "XY-7|text|Lettres|3|2.5|1| |1|لا يوجد|null|0|0|0|0|0|0|XY-7",
                              next + "|integer|Sans code|5|4|0| |1|لا يوجد|null|0|0|0|0|0|0|" + next,
                              after + "|integer|Sans code 2|5|4|0| |1|لا يوجد|null|0|0|0|0|0|0|" + after,
                              "9010|integer|It's \"ok\" 5$|2|1|1.234| |1|لا يوجد|null|0|0|0|0|0|0|9010",
                          }))
        << clock.toStdString();
    EXPECT_EQ(count("addtomagaza"), 0);

    // The same sheet again adds nothing: every new row is known now.
    auto again = import(rows);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().written, 0);
    EXPECT_EQ(imported().size(), 5);
}

TEST_F(ProductImportTest, RepeatedAndEmptyHeadersAreOfferedOnceAndTheRightmostColumnIsRead)
{
    Sheet sheet;
    sheet.rows = {{QStringLiteral("name"), QStringLiteral("code"), QVariant(), QStringLiteral("name"), qint64(5)},
                  {QStringLiteral("left"), qint64(9100), 4, QStringLiteral("right"), 3}};
    EXPECT_EQ(stock::headerTexts(sheet), (QStringList{"name", "code", "", "name", "5"}));
    EXPECT_EQ(stock::headerChoices(sheet), (QStringList{"name", "code", "", "5"}));

    // The empty header is a column like any other.
    const stock::ImportColumns columns{QStringLiteral("code"), QStringLiteral("name"), QString(), QString(),
                                       QStringLiteral("5")};
    auto outcome = stock::importProducts(m_db, sheet, columns, now, 2);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value().written, 1);
    EXPECT_EQ(imported(), (QStringList{"9100|integer|right|4|4|3| |1|لا يوجد|null|0|0|0|0|0|0|9100"}));
}

TEST_F(ProductImportTest, AColumnTheSheetLacksReadsEmptyAndAMissingChoiceImportsNothing)
{
    stock::ImportColumns noSuchName = mapped();
    noSuchName.name = QStringLiteral("اسم");
    auto outcome = import({{qint64(9200), QStringLiteral("Produit"), 1, 1, 1}}, noSuchName);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value().nameless, 1);

    stock::ImportColumns unmapped = mapped();
    unmapped.quantity.reset();
    auto refused = import({{qint64(9201), QStringLiteral("Produit"), 1, 1, 1}}, unmapped);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().key, QStringLiteral("importColumnsMissing"));
    EXPECT_TRUE(imported().isEmpty());
}

TEST_F(ProductImportTest, AWriteThatFailsRollsTheWholeImportBack)
{
    support::query(QStringLiteral("CREATE TRIGGER refuse_code BEFORE INSERT ON Barcode WHEN NEW.barcode = 9302 "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const qint64 products = count("products2");
    const qint64 codes = count("Barcode");
    auto outcome = import({{qint64(9301), QStringLiteral("Premier"), 1, 1, 1},
                           {qint64(9302), QStringLiteral("Second"), 1, 1, 1},
                           {qint64(9303), QStringLiteral("Troisième"), 1, 1, 1}});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.failure().key, QStringLiteral("productImportFailed"));
    EXPECT_EQ(count("products2"), products);
    EXPECT_EQ(count("Barcode"), codes);
}

// Each product written fires the search index's triggers, which the
// file's untrusted schema refuses outside the import's own statements:
// SQLite must not prepare the import's statements again and again, the
// schema is untrusted again once it ends, and the index holds the names.
TEST_F(ProductImportTest, AnImportPreparesNoStatementAgainAndLeavesTheSchemaUntrusted)
{
    const QString path = SqlDb::boundPath();
    sqlite3* handle = nullptr;
    SqlDb::closeAll();
    connectionsetup::observeForTests([&](sqlite3* db) { handle = db; });
    SqlDb::bindPath(path);
    ASSERT_TRUE(m_db.intialDb().ok());
    connectionsetup::observeForTests(nullptr);
    ASSERT_NE(handle, nullptr);

    QList<CellRow> rows;
    for (int i = 1; i <= 40; ++i)
        rows.append({qint64(77000 + i), QStringLiteral("Importé %1").arg(i), 2.5, 1.5, double(i)});
    const qint64 before = sqliteraw::preparedAgain(handle);
    auto outcome = import(rows);
    const qint64 after = sqliteraw::preparedAgain(handle);
    ASSERT_TRUE(outcome.ok()) << outcome.failure().detail.toStdString();
    EXPECT_EQ(outcome.value().written, 40);
    EXPECT_EQ(after, before);

    EXPECT_EQ(support::scalarInt(QStringLiteral("PRAGMA trusted_schema")), 0);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2_search WHERE products2_search MATCH "
                                                "'\"Importé 3\"'")),
              11) << "Importé 3 and 30 to 39";
    // A product written afterwards, outside the import, still reaches the index.
    support::newProduct({.name = QStringLiteral("Après import"), .barcode = 78001});
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2_search WHERE products2_search MATCH "
                                                "'\"Après\"'")),
              1);
}

TEST_F(ProductImportTest, ADateOrAnUncomputedFormulaInANumberColumnAndAnOverlongNameRefuseTheirRow)
{
    const QVariant uncomputed = QVariant::fromValue(spreadsheet::Uncomputed{});
    const QString longest(stock::importNameBound, QChar(u'م'));
    const QList<CellRow> rows = {
        {qint64(9401), QStringLiteral("Date prix"), QDate(2026, 1, 2), 1, 1},
        {qint64(9402), QStringLiteral("Date coût"), 1, QDateTime(QDate(2026, 1, 2), QTime(10, 0)), 1},
        {qint64(9403), QStringLiteral("Date stock"), 1, 1, QDate(2026, 1, 2)},
        {qint64(9404), QStringLiteral("Formule prix"), uncomputed, 1, 1},
        {qint64(9405), QStringLiteral("Formule coût"), 1, uncomputed, 1},
        {qint64(9406), QStringLiteral("Formule stock"), 1, 1, uncomputed},
        {qint64(9407), longest + QLatin1Char('x'), 1, 1, 1},
        {qint64(9408), QString(1'000'000, QChar(u'n')), 1, 1, 1},
        // At the bound itself the name is taken.
        {qint64(9409), longest, 1, 1, 1},
    };
    auto outcome = import(rows);
    ASSERT_TRUE(outcome.ok()) << outcome.failure().detail.toStdString();
    EXPECT_EQ(outcome.value().refused, (QList<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(outcome.value().longNames, (QList<int>{8, 9}));
    EXPECT_EQ(outcome.value().written, 1);
    EXPECT_EQ(imported(), (QStringList{"9409|integer|" + longest + "|1|1|1| |1|لا يوجد|null|0|0|0|0|0|0|9409"}));
}

TEST_F(ProductImportTest, ABarcodeLongerThanItsBoundRefusesItsRowAndOneAtTheBoundIsTaken)
{
    const QString atBound = QString(stock::importCodeBound - 1, QLatin1Char('9')) + QLatin1Char('X');
    const QList<CellRow> rows = {
        {atBound + QLatin1Char('1'), QStringLiteral("Code long"), 1, 1, 1},
        {QString(1'000'000, QLatin1Char('7')), QStringLiteral("Code immense"), 1, 1, 1},
        // As the reader gives a cell past its bound: cut, one longer.
        {QString(stock::importCellChars, QLatin1Char('7')) + QChar(0x2026), QStringLiteral("Code coupé"), 1, 1, 1},
        {atBound, QStringLiteral("Code au bord"), 1, 1, 1},
    };
    const qint64 products = count("products2");
    auto outcome = import(rows);
    ASSERT_TRUE(outcome.ok()) << outcome.failure().detail.toStdString();
    EXPECT_EQ(outcome.value().longCodes, (QList<int>{2, 3, 4}));
    EXPECT_TRUE(outcome.value().longNames.isEmpty());
    EXPECT_EQ(outcome.value().written, 1);
    EXPECT_EQ(count("products2"), products + 1);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2 p JOIN Barcode b ON b.product_id = "
                                                 "p.product_id WHERE p.product_brc = ? AND b.barcode = ?"),
                                 {atBound, atBound}),
              1);
}

// A barcode is taken only as the whole number the counter reads back: a
// number beyond 64 bits, with decimals or an exponent would be kept as a
// real (two codes of 20 digits as one), and is refused with its row; codes
// in Arabic-Indic digits are the scanner's digits. A name that holds a line
// break or a direction control is refused with its row.
TEST_F(ProductImportTest, ACodeIsTakenOnlyAsTheNumberTheCounterReads)
{
    const struct {
        QVariant code;
        const char* name;
        const char* outcome; // written, known, unreadable, unclean
        qint64 stored;       // the code the counter finds it by, when written
    } cases[] = {
        {QStringLiteral("61110000000000000011"), "Vingt chiffres", "unreadable", 0},
        {QStringLiteral("61110000000000000012"), "Vingt chiffres bis", "unreadable", 0},
        {QStringLiteral("9223372036854775808"), "Au-delà de 64 bits", "unreadable", 0},
        {QString(48, QLatin1Char('9')), "Quarante-huit chiffres", "unreadable", 0},
        {12.5, "Code décimal", "unreadable", 0},
        {1.5e19, "Code réel immense", "unreadable", 0},
        {QStringLiteral("1e5"), "Code exposant", "unreadable", 0},
        {QStringLiteral("12.5"), "Code décimal texte", "unreadable", 0},
        {QStringLiteral("9223372036854775807"), "Le plus grand", "written", 9223372036854775807LL},
        {QStringLiteral("٦١١١٠٠٠٠٠٠٠٢٨"), "Chiffres arabes", "written", 6111000000028},
        {QStringLiteral(" ٠٠٦١١١٠٠٠٠٠٠٠٣٥ "), "Zéros arabes", "written", 6111000000035},
        {QStringLiteral("٧٠٠"), "Connu en chiffres arabes", "known", 0},
        {qint64(9501), "Deux\nlignes", "unclean", 0},
        {qint64(9502), "Fin\r", "unclean", 0},
        {qint64(9503), "Sens \u202Eretourné", "unclean", 0},
        {qint64(9504), "Isolé \u2067x\u2069", "unclean", 0},
        {qint64(9505), "Ligne\u2028séparée", "unclean", 0},
        {qint64(9506), "Sans souci ‎", "written", 9506},
    };
    QList<CellRow> rows;
    QList<int> written, unreadable, unclean;
    int known = 0;
    for (const auto& c : cases) {
        rows.append({c.code, QString::fromUtf8(c.name), 1, 1, 1});
        const int line = int(rows.size()) + 1;
        const QByteArray outcome(c.outcome);
        if (outcome == "written")
            written << line;
        else if (outcome == "known")
            ++known;
        else if (outcome == "unreadable")
            unreadable << line;
        else
            unclean << line;
    }
    auto outcome = import(rows);
    ASSERT_TRUE(outcome.ok()) << outcome.failure().detail.toStdString();
    EXPECT_EQ(outcome.value().unreadableCodes, unreadable);
    EXPECT_EQ(outcome.value().uncleanNames, unclean);
    EXPECT_EQ(outcome.value().known, known);
    EXPECT_TRUE(outcome.value().longCodes.isEmpty());
    EXPECT_EQ(outcome.value().written, written.size());
    // Every code stored is a whole number, and the counter finds its product
    // by it alone.
    EXPECT_EQ(support::scalarInt(QStringLiteral(
                  "SELECT COUNT(*) FROM Barcode b JOIN products2 p ON p.product_id = b.product_id "
                  "WHERE p.product_id > 6 AND (typeof(b.barcode) <> 'integer' OR typeof(p.product_brc) <> 'integer')")),
              0);
    for (const auto& c : cases) {
        if (QByteArray(c.outcome) != "written")
            continue;
        SCOPED_TRACE(c.name);
        const auto code = catalogue::readBarcode(QString::number(c.stored), catalogue::ZeroCode::Unreadable);
        ASSERT_TRUE(code.has_value());
        auto found = catalogue::productIdByBarcode(m_db, *code, catalogue::BarcodeSource::BarcodeRows);
        ASSERT_TRUE(found.ok());
        ASSERT_TRUE(found.value().has_value());
        const Rows named =
            support::query(QStringLiteral("SELECT product_name FROM products2 WHERE product_id = ?"), {*found.value()});
        ASSERT_EQ(named.size(), 1);
        EXPECT_EQ(named.first().text(QStringLiteral("product_name")), QString::fromUtf8(c.name));
    }
}

// Rows handed one by one, as a workbook read from its file hands them,
// failing after a given number.
class BrokenRows : public spreadsheet::RowSource {
public:
    BrokenRows(QList<CellRow> rows, int failAfter) : m_rows(std::move(rows)), m_failAfter(failAfter) {}
    Result<std::optional<CellRow>> nextRow() override
    {
        if (m_given == m_failAfter)
            return Failure::ofKey(QStringLiteral("spreadsheetUnreadable"), QStringLiteral("broken"));
        if (m_given >= m_rows.size())
            return std::optional<CellRow>();
        return std::optional<CellRow>(m_rows[m_given++]);
    }

private:
    QList<CellRow> m_rows;
    int m_failAfter;
    int m_given = 0;
};

TEST_F(ProductImportTest, ARowThatCannotBeReadRollsTheStreamedImportBackWithTheReadersFailure)
{
    const qint64 products = count("products2");
    BrokenRows rows({heading, {qint64(9501), QStringLiteral("Premier"), 1, 1, 1},
                     {qint64(9502), QStringLiteral("Second"), 1, 1, 1}},
                    2);
    auto outcome = stock::importProducts(m_db, rows, mapped(), now, 2);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.failure().key, QStringLiteral("spreadsheetUnreadable"));
    EXPECT_EQ(count("products2"), products);

    // Read whole, the same rows are written.
    BrokenRows whole({heading, {qint64(9501), QStringLiteral("Premier"), 1, 1, 1}}, -1);
    auto done = stock::importProducts(m_db, whole, mapped(), now, 2);
    ASSERT_TRUE(done.ok());
    EXPECT_EQ(done.value().written, 1);
}

} // namespace
