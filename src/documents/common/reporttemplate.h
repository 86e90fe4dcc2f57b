#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "data/row.h"
#include "documents/engine/document.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The A4 report frame of every list, statement, report and cash document:
// logo, a header line with date, time and the shop mark, the title, the
// period, lines of the report's own, a bordered table with a grey heading
// row and a bordered totals row under it. Reports differ by the options of
// one ReportSpec: the order of the blocks above the table, the text sizes,
// how the columns share the width, what each column holds and how it
// writes numbers, the totals, pages of a fixed number of rows with a page
// line, and page sets (a part per invoice or product, each from a new
// page). No page header or footer. A report without rows still has its
// page: the head and the table's heading row.
namespace reports {

// What every report is handed besides its rows.
struct DocumentHead {
    QString date;      // the print date, printed as passed
    QString time;      // its Arabic-Indic digits print as Western digits
    QString logo;      // `store_image`: Base64, or "null", "" or " " for none
    QString storeName{}; // printed by the shop heading and a few lists
    int places = 2;    // the shop's decimal places, for money and words
    std::optional<std::pair<QString, QString>> period{}; // start, end; none for no period line
    // The data file was found damaged in this run: a line under the title
    // says the figures may be incomplete.
    bool damagedFile = false;
};

// The head of a document with the shop's decimal places now.
DocumentHead headOf(const QString& date, const QString& time, const QString& logo = QString(),
                    const QString& storeName = QString());
// The same with the report period.
DocumentHead headOf(const QString& from, const QString& to, const QString& date, const QString& time,
                    const QString& logo, const QString& storeName = QString());

enum class ShopMark {
    StoreName, // one space and the shop name, in the report font
    Brand,     // " BelvoqPos" in the default font
};

// Text sizes and the shop mark of a family of reports.
struct TemplateVariant {
    ShopMark mark = ShopMark::Brand;
    double dateSize = 12.0;
    double timeSize = 12.0;
    double markSize = 12.0;
    double titleSize = 18.0;
    double cellSize = 12.0; // data cells and totals

    static TemplateVariant shopName() { return {ShopMark::StoreName, 16, 12, 18, 18, 16}; }
    static TemplateVariant brand() { return {ShopMark::Brand, 12, 12, 12, 18, 12}; }
    static TemplateVariant brandStock() { return {ShopMark::Brand, 14, 14, 14, 14, 14}; }
    static TemplateVariant brandLarge() { return {ShopMark::Brand, 16, 12, 16, 18, 16}; }
};

// The blocks above the table, in the order a report puts them.
enum class HeadBlock {
    Logo,      // the logo, or an empty block 1 point high without one
    BlankLine, // an empty centred line of the title's size
    Title,
    Header,    // date, time and the shop mark
    Period,    // " من الفترة " start " الى " end, when the report has a period
    Lines,     // the report's own lines (party, category ...)
    Spacer,    // 20 points
    SmallGap,  // 10 points
};

// What the data cells of a column hold.
enum class CellKind {
    Text,   // in the report font at the variant's cell size
    Record, // a number in the default font at 12 points, shrunk to fit the column
};

// How a cell writes the stored value of its key.
enum class NumberForm {
    Value,  // as its type says: integer bare, real with a fraction digit, text as is, none "null"
    Amount, // an amount at the report's places, without thousands grouping
    Money,  // money text at the report's places; a value that is no number fails the report
};

struct ReportColumn {
    QString heading;
    // Shares: the column's share of the width. Content sizing: the width in
    // points of its heading box, 0 for a heading as wide as its text.
    double width = 1.0;
    CellKind kind = CellKind::Text;
    doc::Direction direction = doc::Direction::RightToLeft;
    std::optional<QColor> fill{};         // the ground of every data cell
    std::optional<double> size{};         // data text size in place of the variant's
    bool shrink = false;                  // data text shrinks to fit the column on one line
    std::optional<doc::Font> headingFont{}; // in place of the report font
    bool fixedCells = false;              // content sizing: data cells as wide as the heading box
    double flex = 0.0;                    // content sizing: a share of the width the others leave
    // Where setRows takes the cell from: the row's `key` written in `form`,
    // or `cell` when it is set.
    QString key{};
    NumberForm form = NumberForm::Value;
    std::function<Result<QString>(const Row&)> cell{};
};

// A column of texts, read right to left, and one of figures (amounts,
// quantities, numbers), read left to right; `width` as the column's.
ReportColumn textColumn(const QString& heading, double width = 0);
ReportColumn figureColumn(const QString& heading, double width = 0);

struct TotalCell {
    QString text;
    double width = 1.0;
    bool grey = true; // amounts on grey; captions such as "الأجمالي" on white
    std::optional<QColor> fill{}; // a ground of its own in place of grey or white
    std::optional<QColor> color{}; // black when none
    double padding = 2.0;
    bool shrink = false; // the text shrinks to fit the cell
    std::optional<double> size{}; // the variant's cell size when none
    doc::Direction direction = doc::Direction::RightToLeft;
};

// An amount of a totals row or strip, grey, read left to right, on one
// line: a sum too long for its box prints smaller. `color` black and
// `size` the variant's cell size when none.
TotalCell amountBox(const QString& text, double width, std::optional<QColor> color = {}, std::optional<double> size = {});
// Its caption, on white.
TotalCell labelBox(const QString& text, double width, double size = 12.0);

// One line of a totals strip: boxes of amounts packed from the left, then
// the caption.
struct StripLine {
    std::vector<TotalCell> boxes;
    QString caption;
};

struct StripStyle {
    std::optional<double> boxHeight;
    double captionSize = 12.0;
};

// How the running numbers of a report in page sets count.
enum class Numbering {
    Restart, // every set from `firstNumber` again
    RunOn,   // each set on from the one before, the first from `firstNumber`
};

// One part of a report in page sets: it starts on a new page, with the
// report's head and its own lines under it, and flows on as it needs.
struct PageSet {
    doc::Nodes extraLines;         // in place of the report's own lines
    std::vector<QStringList> rows; // its table's cells
    std::vector<TotalCell> totals; // its totals row; none for none
    doc::Nodes closing;            // blocks after its totals
};

struct PageSets {
    std::vector<PageSet> sets; // none: one page with the head and the table's heading row
    Numbering numbering = Numbering::Restart;
    int firstNumber = 1;
};

struct ReportSpec {
    TemplateVariant variant = TemplateVariant::brand();
    doc::Font font = doc::Font::Ht;
    QMarginsF margins = QMarginsF(10, 20, 10, 20);
    std::vector<HeadBlock> head = {HeadBlock::Logo,   HeadBlock::Header, HeadBlock::Title,
                                   HeadBlock::Period, HeadBlock::Lines,  HeadBlock::Spacer};
    doc::ImageFit logoFit = doc::ImageFit::Height;
    double logoSize = 60.0;
    doc::Spread headerSpread = doc::Spread::SpaceAround;
    QString logoBase64; // `store_image` as stored
    bool damagedFile = false; // see DocumentHead
    QString date;
    QString time; // its Arabic-Indic digits print as Western digits
    QString storeName;
    QString title; // the whole literal, as " التقرير  : حركة الصندوق  "
    std::optional<std::pair<QString, QString>> period; // start, end
    doc::Nodes extraLines;
    // Columns and cells in reading order, the first one rightmost. With
    // `numbered` a "#" column of running numbers stands at the right.
    doc::ColumnSizing sizing = doc::ColumnSizing::Shares;
    std::vector<ReportColumn> columns;
    bool numbered = false;
    double numberWidth = 1.0; // as a column's width
    doc::Font numberHeadingFont = doc::Font::Default; // of the "#" heading
    std::vector<QStringList> rows;
    // The lines of the data cells this many times their text size high
    // (TextStyle::lineHeight), so that a page holds the rows its report
    // promises; 0 for the font's own line spacing.
    double rowLineHeight = 0.0;
    std::vector<TotalCell> totals; // reading order too; none for no totals row
    double totalsGap = 0.0;        // room between the table and the totals
    doc::Nodes closing;            // blocks after the totals: more totals rows, a strip
    int places = 2;                // decimals of Amount and Money cells
    // Fixed pages of this many rows: the head on the first page only, each
    // later page beginning with the line "صفحة i من n", the totals on the
    // last. None: one table flowing over as many pages as it needs.
    std::optional<int> rowsPerPage;
    // A report in parts, each on pages of its own: the rows, totals and
    // closing blocks above are then unused, the sets hold their own. A
    // report without columns (nor numbers) has no table: its sets are
    // their lines, totals and closing blocks alone (a voucher a page).
    std::optional<PageSets> pageSets;
};

// Puts the head's date, time, logo, shop name, period, places and the
// title into a report.
void setHead(ReportSpec& spec, const DocumentHead& head, const QString& title);

// The report centre's frame: A4, margins 10, 20, 10, 20, the logo at one
// point per pixel up to 60 points wide, the date, time and third cell
// spread evenly, the title, the period line when the head has a period,
// the report's own lines and a 20-point gap; columns sized by their widest
// cell, a "#" heading in the report font. The brand heading prints
// " BelvoqPos" and cells at 12 points, the shop heading the shop name and
// cells at 16.
enum class Heading { Brand, Shop };
ReportSpec reportFrame(const DocumentHead& head, const QString& title, Heading heading = Heading::Brand);

// The whole report on A4 pages.
doc::Document reportA4(const ReportSpec& spec);

// The cells of `rows` by the report's columns, as setRows makes them, for
// a page set or for rows the caller keeps.
Result<std::vector<QStringList>> cellsOf(const ReportSpec& spec, const Rows& rows);

// The cells of `rows` by the report's columns (their key and form, or their
// own cell function), in place of the rows it held. A value of the
// wrong kind fails with the column and the row it was found in.
Status setRows(ReportSpec& spec, const Rows& rows);

// Its parts, for reports that put them together otherwise (a page flow
// per record, or several tables).
doc::Nodes reportHead(const ReportSpec& spec);
// The table of rows [firstRow, endRow) (to the last row when endRow is
// below 0), the running numbers counting from firstRow + 1.
doc::Node reportTable(const ReportSpec& spec, int firstRow = 0, int endRow = -1);
// The table of the given rows, numbered from `firstNumber`.
doc::Node reportTable(const ReportSpec& spec, const std::vector<QStringList>& rows, int firstNumber);
doc::Node reportTotals(const ReportSpec& spec);
doc::Node totalsTable(const std::vector<TotalCell>& cells, const ReportSpec& spec);
doc::Node totalsStrip(const std::vector<StripLine>& lines, const ReportSpec& spec, const StripStyle& style = {});

// A text of a document: in a right-to-left style each date, time, phone
// or signed or decimal number inside it is one left-to-right unit
// (bidi::isolateFigures), as the period line writes its dates. Every
// text cell, line and total of the frame is made this way.
doc::Node frameText(const QString& text, const doc::TextStyle& style);

// A centred table cell in the report font: 2 points of room around it.
doc::Node reportCell(const QString& text, doc::Font font, double size, std::optional<QColor> background = {});
// A centred right-to-left line with 2 points of room around it, as the title.
doc::Node reportLine(const QString& text, doc::Font font, double size);

// The amount of a words block: its whole units with the main currency
// word, then its fraction digits at `places` with the fraction word.
struct CurrencyWords {
    arabicwords::Unit unit;
    arabicwords::Unit subunit;
};
QString inWords(double amount, int places, const CurrencyWords& words);
// Reads the settings row and sets the caller's two units to its currency
// words `omla` and `omlapart`, as the documents with words do before they
// are built; gives the words. A word the row does not hold is empty, or
// with `MissingWord::Fails` fails the document.
enum class MissingWord { Empty, Fails };
Result<CurrencyWords> readCurrencyWords(arabicwords::Unit& unit, arabicwords::Unit& subunit,
                                        MissingWord missing = MissingWord::Empty);
// A words block: the amount in words, 12 points, centred, right to left,
// on white, in a box of the totals row `width` wide.
TotalCell wordsCell(double amount, int places, const CurrencyWords& words, double width);

// Writes a built report to `fileName` in the documents folder, replacing an
// earlier file, and gives its path; a failed build writes nothing and
// leaves the earlier file.
Result<QString> writeReport(const Result<doc::Document>& document, const QString& fileName = QStringLiteral("1.pdf"));

// The grey of headings and total cells, the red of total amounts in the
// invoice lists, the red of the report centre's accents and notes, and
// the grounds of owed-by (light red) and owed-to (light green) columns.
QColor headingGrey();
QColor totalRed();
QColor accentRed();
QColor lightRed();
QColor lightGreen();

} // namespace reports
