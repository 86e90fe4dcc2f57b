/*
 * Builds A4 report documents from a ReportSpec. A caller fills the head with `reportFrame` or
 * `setHead`, adds columns, turns stored rows into cell texts with `setRows` and hands the spec to
 * `reportA4`, which composes head, table, totals and closing blocks. Columns, cells and totals of
 * a table stay in reading order, from the right, and are reversed only when the table is made.
 * `setRows` reads `columns` and `places`, so both must be set before it runs.
 */
#include "documents/common/reporttemplate.h"

#include "base/bidi.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "documents/common/numbertext.h"
#include "documents/engine/imagedata.h"
#include "documents/engine/output.h"
#include "domain/settings/shopsettings.h"

#include <algorithm>

namespace reports {

using namespace doc;

namespace {

// The builder's default text size: headings, record numbers, captions.
constexpr double defaultSize = 12.0;

TextStyle styled(Font font, double size, Direction direction)
{
    TextStyle s;
    s.font = font;
    s.size = size;
    s.direction = direction;
    s.align = HAlign::Center;
    return s;
}

TextStyle rtl(Font font, double size)
{
    return styled(font, size, Direction::RightToLeft);
}

TextStyle latin(double size)
{
    return styled(Font::Default, size, Direction::LeftToRight);
}

TextStyle record()
{
    TextStyle s = latin(defaultSize);
    s.shrinkToFit = true;
    return s;
}

// Wraps content in a padded box. A width of zero or less counts as no width, which is how the
// number column of `reportFrame`, set to 0.0, ends up without a fixed box.
Node cellOf(Node content, std::optional<QColor> background, std::optional<double> width = {}, double padding = 2.0)
{
    Box b;
    b.padding = QMarginsF(padding, padding, padding, padding);
    b.background = background;
    if (width && *width > 0.0)
        b.width = width;
    return box(std::move(content), b);
}

template <typename T>
std::vector<T> reversed(std::vector<T> v)
{
    std::reverse(v.begin(), v.end());
    return v;
}

bool contentSized(const ReportSpec& spec)
{
    return spec.sizing == ColumnSizing::Content;
}

// A column's entry in the table's widths: its share, or under content
// sizing its flex share.
double widthEntry(const ReportSpec& spec, double width, double flex)
{
    return contentSized(spec) ? flex : width;
}

// Under content sizing the table's entry holds the flex share, so the width has to sit on the
// cell's box instead. Under any other sizing the table's entry is the width and the box gets none.
std::optional<double> boxWidth(const ReportSpec& spec, double width)
{
    if (!contentSized(spec))
        return std::nullopt;
    return width;
}

// The font decides the direction: the default font sets the heading left to right, any other right
// to left. A column's own heading font goes before the report's.
Node headingCell(const ReportSpec& spec, const ReportColumn& c)
{
    const Font font = c.headingFont.value_or(spec.font);
    const TextStyle style = font == Font::Default ? latin(defaultSize) : rtl(font, defaultSize);
    return cellOf(frameText(c.heading, style), headingGrey(), boxWidth(spec, c.width));
}

Node dataCell(const ReportSpec& spec, const ReportColumn& c, const QString& value)
{
    // A record cell has its own fixed style, so the column's `size` and `direction` count only for
    // the other kinds.
    TextStyle style = c.kind == CellKind::Record
        ? record()
        : styled(spec.font, c.size.value_or(spec.variant.cellSize), c.direction);
    if (c.shrink)
        style.shrinkToFit = true;
    style.lineHeight = spec.rowLineHeight;
    // The heading cell takes its column's width under content sizing in any case; a data cell
    // takes it only when the column asks for fixed cells.
    std::optional<double> width;
    if (c.fixedCells)
        width = boxWidth(spec, c.width);
    return cellOf(frameText(value, style), c.fill, width);
}

Result<QString> cellFrom(const ReportColumn& c, const ::Row& row, int places)
{
    // A column with its own `cell` function bypasses `key`, `form` and `places`; whatever that
    // function returns, a failure included, is the cell.
    if (c.cell)
        return c.cell(row);
    const QVariant v = row.value(c.key);
    switch (c.form) {
    case NumberForm::Value:
        return doctext::valueText(v);
    case NumberForm::Amount:
        return doctext::amount(v, places);
    case NumberForm::Money:
        // Money is the strict form: a text or a missing number fails the whole report, where
        // Amount would print it as `valueText` does.
        if (const auto x = doctext::numberOf(v))
            return doctext::money(*x, places);
        return Failure::technical(QStringLiteral("%1 holds no number").arg(c.key));
    }
    return QString();
}

// The items are placed from the left, so the shop mark, last in the list, stands at the right.
// Only the time passes through `westernDigits`; the date prints as the head holds it.
Node headerLine(const ReportSpec& spec)
{
    const TemplateVariant& v = spec.variant;
    Node mark = v.mark == ShopMark::StoreName
        ? frameText(QStringLiteral(" ") + spec.storeName, rtl(spec.font, v.markSize))
        : text(QStringLiteral(" BelvoqPos"), latin(v.markSize));
    return row({text(QStringLiteral("Date:   ") + spec.date + QStringLiteral(" "), latin(v.dateSize)),
                   text(QStringLiteral("Time:   ") + doctext::westernDigits(spec.time) + QStringLiteral(" "), latin(v.timeSize)),
                   std::move(mark)},
        spec.headerSpread);
}

// Reads `period` without testing it, so call it only when the spec has one, as `headWith` does.
Node periodLine(const ReportSpec& spec)
{
    // Read from the right: " من الفترة ", start, " الى ", end.
    const TextStyle s = rtl(spec.font, spec.variant.titleSize);
    Box inset;
    inset.padding = QMarginsF(2, 2, 2, 2);
    // Each date one left-to-right unit: alone in a right-to-left text its
    // groups would be laid out from the right.
    return box(row({text(QStringLiteral(" ") + bidi::ltr(spec.period->second) + QStringLiteral(" "), s),
                       text(QStringLiteral(" الى "), s),
                       text(QStringLiteral(" ") + bidi::ltr(spec.period->first) + QStringLiteral(" "), s),
                       text(QStringLiteral(" من الفترة "), s)},
                   Spread::Center),
        inset);
}

Node logoBlock(const ReportSpec& spec)
{
    // A logo that cannot be drawn is left out: one bad setting does not
    // keep every report from printing.
    if (auto logo = imagedata::imageFromBase64(spec.logoBase64))
        return column({image(*logo, spec.logoFit, spec.logoSize)});
    // Without a drawable logo a thin gap takes the block's place, so the caller always has a node
    // to add.
    return gap(1.0);
}

Node totalCell(const TotalCell& c, const ReportSpec& spec)
{
    TextStyle s = styled(spec.font, c.size.value_or(spec.variant.cellSize), c.direction);
    s.color = c.color.value_or(QColor(Qt::black));
    s.shrinkToFit = c.shrink;
    // An explicit fill goes before the grey flag; with neither, the cell is painted white.
    const QColor ground = c.fill.value_or(c.grey ? headingGrey() : QColor(Qt::white));
    return cellOf(frameText(c.text, s), ground, boxWidth(spec, c.width), c.padding);
}

// The page line of a report in fixed pages: "صفحة 2 من 3".
Node pageLine(const ReportSpec& spec, int page, int pages)
{
    return column({text(QStringLiteral("صفحة %1 من %2").arg(page).arg(pages), rtl(spec.font, defaultSize))});
}

// Adds the totals table and then the closing blocks. The gap belongs to the table: with no totals
// both are left out, while the closing blocks are still added.
void appendTotals(const ReportSpec& spec, const std::vector<TotalCell>& totals, const Nodes& closing, Nodes& blocks)
{
    if (!totals.empty()) {
        if (spec.totalsGap > 0.0)
            blocks.push_back(gap(spec.totalsGap));
        blocks.push_back(totalsTable(totals, spec));
    }
    for (const Node& n : closing)
        blocks.push_back(n);
}

void appendTotals(const ReportSpec& spec, Nodes& blocks)
{
    appendTotals(spec, spec.totals, spec.closing, blocks);
}

// Declared ahead because the page builders below need it, while its body stands after the public
// helpers it calls.
Nodes headWith(const ReportSpec& spec, const Nodes& lines);

// Cuts the rows into pages of `perPage`, each with its own table. `perPage` must be above zero,
// since it divides; `reportA4` checks this before calling.
Document pagedReport(const ReportSpec& spec, int perPage)
{
    Document d;
    d.format = PageFormat::a4();
    d.margins = spec.margins;
    d.flow = Flow::Fixed;
    d.name = nameOf(spec.title);
    const int count = int(spec.rows.size());
    // Rounds up: 25 rows at 10 a page give (25 + 9) / 10 = 3 pages. With no rows the result 0 is
    // raised to 1, so that the head and the heading row still print.
    const int pages = std::max(1, (count + perPage - 1) / perPage);
    for (int page = 0; page < pages; ++page) {
        // The first page carries the full head and no page line; later pages carry only the page
        // line, so the second of three reads 2 of 3.
        if (page == 0) {
            d.blocks = reportHead(spec);
        } else {
            d.blocks.push_back(pageBreak());
            d.blocks.push_back(pageLine(spec, page + 1, pages));
            d.blocks.push_back(gap(10.0));
        }
        // The end is cut to the row count: with 25 rows at 10 a page the third table covers rows
        // 20 up to 25, not 30. Numbers run on across pages, since they follow the row's index.
        d.blocks.push_back(reportTable(spec, page * perPage, std::min(count, (page + 1) * perPage)));
    }
    appendTotals(spec, d.blocks);
    return d;
}

Document emptyDocument(const ReportSpec& spec)
{
    Document d;
    d.format = PageFormat::a4();
    d.margins = spec.margins;
    d.flow = Flow::Flowing;
    d.name = nameOf(spec.title);
    return d;
}

// A spec without numbers and columns has nothing to tabulate; its page sets then print only heads,
// totals and closing blocks.
bool hasTable(const ReportSpec& spec)
{
    return spec.numbered || !spec.columns.empty();
}

// Lays out each set on a new page under a repeated head. The sets bring their own lines, rows,
// totals and closing blocks, so the spec's own are not used once there is a set.
Document pageSetReport(const ReportSpec& spec, const PageSets& sets)
{
    Document d = emptyDocument(spec);
    // Without sets one page still prints: the head with the spec's own extra lines and a table of
    // headings alone, without totals.
    if (sets.sets.empty()) {
        d.blocks = reportHead(spec);
        if (hasTable(spec))
            d.blocks.push_back(reportTable(spec, std::vector<QStringList>(), sets.firstNumber));
        return d;
    }
    int number = sets.firstNumber;
    for (size_t i = 0; i < sets.sets.size(); ++i) {
        const PageSet& set = sets.sets[i];
        if (i > 0)
            d.blocks.push_back(pageBreak());
        for (Node& n : headWith(spec, set.extraLines))
            d.blocks.push_back(std::move(n));
        // With a first number of 1 and sets of 3 and 2 rows, the second set starts at 1 under
        // Restart and otherwise at 4, as the count below runs on.
        if (sets.numbering == Numbering::Restart)
            number = sets.firstNumber;
        if (hasTable(spec))
            d.blocks.push_back(reportTable(spec, set.rows, number));
        number += int(set.rows.size());
        appendTotals(spec, set.totals, set.closing, d.blocks);
    }
    return d;
}

} // namespace

// Text for a cell or line whose direction may vary. Figures are isolated only in right-to-left
// text, where they could otherwise be reordered among the words; left-to-right text passes
// unchanged.
doc::Node frameText(const QString& text, const doc::TextStyle& style)
{
    return doc::text(style.direction == Direction::RightToLeft ? bidi::isolateFigures(text) : text, style);
}

// Takes the decimal places and the damage mark as they stand at this call; a later change does not
// reach a head already made.
DocumentHead headOf(const QString& date, const QString& time, const QString& logo, const QString& storeName)
{
    return DocumentHead{date, time, logo, storeName, pos::decimalplaces, std::nullopt, SqlDb::damageSeen()};
}

DocumentHead headOf(const QString& from, const QString& to, const QString& date, const QString& time,
                    const QString& logo, const QString& storeName)
{
    DocumentHead head = headOf(date, time, logo, storeName);
    head.period = std::make_pair(from, to);
    return head;
}

// Copies every field of the head, the period too: a head without a period clears one the spec held
// before. Layout, fonts and columns stay as they are.
void setHead(ReportSpec& spec, const DocumentHead& head, const QString& title)
{
    spec.logoBase64 = head.logo;
    spec.date = head.date;
    spec.time = head.time;
    spec.storeName = head.storeName;
    spec.title = title;
    spec.period = head.period;
    spec.places = head.places;
    spec.damagedFile = head.damagedFile;
}

// Gives a content-sized frame with its head filled but no columns, rows or totals; the caller adds
// those. The period block may stay in the list for reports without a period, since `headWith`
// skips it then.
ReportSpec reportFrame(const DocumentHead& head, const QString& title, Heading heading)
{
    ReportSpec s;
    s.variant = heading == Heading::Shop ? TemplateVariant::shopName() : TemplateVariant::brand();
    s.font = Font::Ht;
    s.margins = QMarginsF(10, 20, 10, 20);
    s.head = {HeadBlock::Logo, HeadBlock::Header, HeadBlock::Title, HeadBlock::Period, HeadBlock::Lines, HeadBlock::Spacer};
    s.logoFit = ImageFit::NaturalUpTo;
    s.logoSize = 60.0;
    s.headerSpread = Spread::SpaceEvenly;
    setHead(s, head, title);
    s.sizing = ColumnSizing::Content;
    s.numberWidth = 0.0;
    s.numberHeadingFont = s.font;
    return s;
}

QString inWords(double amount, int places, const CurrencyWords& words)
{
    return arabicwords::amountInWords(amount, places, words.unit, words.subunit);
}

// Fills only the `unit` text of the caller's two units and leaves their other fields alone. Both
// failures return before the first assignment, so a failed call changes neither.
Result<CurrencyWords> readCurrencyWords(arabicwords::Unit& unit, arabicwords::Unit& subunit, MissingWord missing)
{
    auto shop = settings::load(pos::sqldb());
    if (!shop)
        return shop.failure();
    if (missing == MissingWord::Fails && !shop.value().omlapart)
        return Failure::technical(QStringLiteral("the settings row holds no omlapart"));
    unit.unit = shop.value().omla;
    // Reached without a subunit name only when the caller did not ask for a failure; the name is
    // then empty.
    subunit.unit = shop.value().omlapart.value_or(QString());
    return CurrencyWords{unit, subunit};
}

// The size is fixed here, so the words do not follow the variant's cell size as a cell without a
// size would.
TotalCell wordsCell(double amount, int places, const CurrencyWords& words, double width)
{
    TotalCell c;
    c.text = inWords(amount, places, words);
    c.width = width;
    c.grey = false;
    c.size = 12.0;
    return c;
}

// Takes the build's result as it is, so a caller can pass a builder's return straight in; a failed
// build is handed on and nothing is written.
Result<QString> writeReport(const Result<doc::Document>& document, const QString& fileName)
{
    if (!document)
        return document.failure();
    return doc::output::writeToDocuments(document.value(), fileName);
}

QColor headingGrey()
{
    return QColor(224, 224, 224);
}

QColor totalRed()
{
    return QColor(255, 82, 82);
}

ReportColumn textColumn(const QString& heading, double width)
{
    ReportColumn c{heading, width};
    c.direction = doc::Direction::RightToLeft;
    return c;
}

// Left to right, so `frameText` passes the figures on without isolating them.
ReportColumn figureColumn(const QString& heading, double width)
{
    ReportColumn c{heading, width};
    c.direction = doc::Direction::LeftToRight;
    return c;
}

// An empty `color` prints black and an empty `size` takes the variant's cell size, both settled
// when the cell is drawn. Shrinking is on because a sum's length is not known beforehand.
TotalCell amountBox(const QString& text, double width, std::optional<QColor> color, std::optional<double> size)
{
    TotalCell c;
    c.text = text;
    c.width = width;
    c.color = color;
    c.size = size;
    c.shrink = true;
    c.direction = doc::Direction::LeftToRight;
    return c;
}

TotalCell labelBox(const QString& text, double width, double size)
{
    TotalCell c;
    c.text = text;
    c.width = width;
    c.grey = false;
    c.size = size;
    return c;
}

QColor accentRed()
{
    return QColor(244, 67, 54);
}

QColor lightRed()
{
    return QColor(239, 154, 154);
}

QColor lightGreen()
{
    return QColor(165, 214, 167);
}

Node reportCell(const QString& text, Font font, double size, std::optional<QColor> background)
{
    return cellOf(frameText(text, rtl(font, size)), background);
}

// The same cell as `reportCell` without a ground, set in a column so that it stands as a block of
// its own.
Node reportLine(const QString& text, Font font, double size)
{
    return column({cellOf(frameText(text, rtl(font, size)), std::nullopt)});
}

// Makes one list of texts per row, in column order and without the running number, which is added
// when the table is made. The first failing cell ends the work and no partial result is returned.
Result<std::vector<QStringList>> cellsOf(const ReportSpec& spec, const Rows& rows)
{
    std::vector<QStringList> texts;
    texts.reserve(size_t(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        QStringList cells;
        cells.reserve(int(spec.columns.size()));
        for (const ReportColumn& c : spec.columns) {
            Result<QString> cell = cellFrom(c, rows[r], spec.places);
            if (!cell) {
                Failure f = cell.failure();
                // Puts the place before the cause, counting rows from 1 as a reader does: a
                // failure at index 0 is reported as row 1.
                f.detail = QStringLiteral("column \"%1\", row %2: %3").arg(c.heading).arg(r + 1).arg(f.detail);
                return f;
            }
            cells.append(cell.value());
        }
        texts.push_back(std::move(cells));
    }
    return texts;
}

// Replaces the spec's rows only after every cell has been made; on failure the earlier rows stay.
Status setRows(ReportSpec& spec, const Rows& rows)
{
    auto texts = cellsOf(spec, rows);
    if (!texts)
        return texts.failure();
    spec.rows = std::move(texts.value());
    return {};
}

namespace {

// Builds the head in the order of `spec.head`. The extra lines come as a parameter so that each
// page set can put its own in place of the spec's.
Nodes headWith(const ReportSpec& spec, const Nodes& lines)
{
    Nodes out;
    for (HeadBlock b : spec.head) {
        switch (b) {
        case HeadBlock::Logo:
            out.push_back(logoBlock(spec));
            break;
        case HeadBlock::BlankLine:
            out.push_back(reportLine(QString(), spec.font, spec.variant.titleSize));
            break;
        case HeadBlock::Title:
            out.push_back(reportLine(spec.title, spec.font, spec.variant.titleSize));
            // The damage notice hangs on the title block: a head list without a title prints no
            // notice.
            if (spec.damagedFile)
                out.push_back(reportLine(S::reportDataFileDamaged(), spec.font, spec.variant.cellSize));
            break;
        case HeadBlock::Header:
            out.push_back(headerLine(spec));
            break;
        case HeadBlock::Period:
            if (spec.period)
                out.push_back(periodLine(spec));
            break;
        case HeadBlock::Lines:
            for (const Node& line : lines)
                out.push_back(line);
            break;
        case HeadBlock::Spacer:
            out.push_back(gap(20.0));
            break;
        case HeadBlock::SmallGap:
            out.push_back(gap(10.0));
            break;
        }
    }
    return out;
}

} // namespace

Nodes reportHead(const ReportSpec& spec)
{
    return headWith(spec, spec.extraLines);
}

namespace {

// A table of more rows than this makes its data rows as it is laid out,
// so that a report of thousands of pages never holds all their boxes.
constexpr size_t madeRowsAbove = 2000;

// A data row: its running number, then its cells in reading order, turned
// round since cells are placed from the left.
TableRow dataRow(const ReportSpec& spec, const QStringList& cells, int number)
{
    Nodes out;
    out.reserve(spec.columns.size() + 1);
    if (spec.numbered) {
        TextStyle style = record();
        style.lineHeight = spec.rowLineHeight;
        out.push_back(cellOf(text(QString::number(number), style), std::nullopt));
    }
    // The columns decide the cell count: a short row is filled up with empty cells and texts
    // beyond the last column are ignored, so that each row matches the heading.
    for (int c = 0; c < int(spec.columns.size()); ++c)
        out.push_back(dataCell(spec, spec.columns[size_t(c)], c < cells.size() ? cells[c] : QString()));
    return tableRow(reversed(std::move(out)));
}

// Makes the table of `rows` from `begin` up to but not including `end`, with `firstNumber` on the
// row at `begin`. `begin` must not exceed `end`: the unsigned difference would wrap to a huge
// count.
Node tableOf(const ReportSpec& spec, const std::vector<QStringList>& rows, size_t begin, size_t end, int firstNumber)
{
    Table t;
    t.border = 1.0;
    t.headerRows = 1;
    t.sizing = spec.sizing;
    // Built in reading order, the number column first, then turned round
    // since cells are placed from the left.
    Nodes heading;
    if (spec.numbered) {
        // Under content sizing the number column gets a flex share of 0.0, so it claims no share
        // of its own.
        t.widths.push_back(widthEntry(spec, spec.numberWidth, 0.0));
        const TextStyle style = spec.numberHeadingFont == Font::Default ? latin(defaultSize) : rtl(spec.numberHeadingFont, defaultSize);
        heading.push_back(cellOf(text(QStringLiteral("#"), style), headingGrey(), boxWidth(spec, spec.numberWidth)));
    }
    for (const ReportColumn& c : spec.columns) {
        t.widths.push_back(widthEntry(spec, c.width, c.flex));
        heading.push_back(headingCell(spec, c));
    }
    // Widths, heading and data rows must all be turned round alike, or widths would land on the
    // wrong columns: "#", A, B in reading order becomes B, A, "#" from the left.
    t.widths = reversed(t.widths);
    t.rows.push_back(tableRow(reversed(std::move(heading))));
    // The count is of this table's range, not of the whole report: 2000 rows are made at once,
    // 2001 on demand.
    if (end - begin > madeRowsAbove) {
        // The frame and the cells' texts alone are kept; each row's boxes
        // are made as it is laid out.
        auto frame = std::make_shared<ReportSpec>(spec);
        // The maker runs after this call, when the caller's rows may be gone, so the range is
        // copied into the shared frame. Its page sets are dropped because `dataRow` does not read
        // them and they would hold every set's texts again.
        frame->rows.assign(rows.begin() + std::ptrdiff_t(begin), rows.begin() + std::ptrdiff_t(end));
        frame->pageSets.reset();
        // Here `r` counts from 0 within the copied range, so `begin` must not be added: with a
        // first number of 21, `r` = 0 prints 21.
        t.moreRows = std::make_shared<const RowSource>(RowSource{end - begin, [frame, firstNumber](size_t r) {
            return dataRow(*frame, frame->rows[r], firstNumber + int(r));
        }});
        return table(std::move(t));
    }
    t.rows.reserve(end - begin + 1);
    for (size_t r = begin; r < end; ++r)
        t.rows.push_back(dataRow(spec, rows[r], firstNumber + int(r - begin)));
    return table(std::move(t));
}

} // namespace

// A negative `endRow`, or one past the last row, means up to the last row; `firstRow` is then held
// between 0 and that end. With 25 rows, 20 and 30 give the rows numbered 21 to 25, and an empty
// range gives the heading alone.
Node reportTable(const ReportSpec& spec, int firstRow, int endRow)
{
    if (endRow < 0 || endRow > int(spec.rows.size()))
        endRow = int(spec.rows.size());
    firstRow = std::clamp(firstRow, 0, endRow);
    return tableOf(spec, spec.rows, size_t(firstRow), size_t(endRow), firstRow + 1);
}

// Takes the rows from the caller and not from `spec.rows`; the spec gives only the columns and the
// look.
Node reportTable(const ReportSpec& spec, const std::vector<QStringList>& rows, int firstNumber)
{
    return tableOf(spec, rows, 0, rows.size(), firstNumber);
}

// One row without a heading, the first cell of the list at the right.
Node totalsTable(const std::vector<TotalCell>& cells, const ReportSpec& spec)
{
    Table t;
    t.border = 1.0;
    t.sizing = spec.sizing;
    Nodes out;
    for (const TotalCell& c : cells) {
        // Under content sizing the entry is a flex share, here 0.0, and the cell's width goes on
        // its box in `totalCell`.
        t.widths.push_back(contentSized(spec) ? 0.0 : c.width);
        out.push_back(totalCell(c, spec));
    }
    t.widths = reversed(t.widths);
    t.rows.push_back(tableRow(reversed(std::move(out))));
    return table(std::move(t));
}

Node reportTotals(const ReportSpec& spec)
{
    return totalsTable(spec.totals, spec);
}

// Sets each line's boxes from the left in list order, not turned round as in `totalsTable`, with
// the caption after them at the right.
Node totalsStrip(const std::vector<StripLine>& lines, const ReportSpec& spec, const StripStyle& style)
{
    Nodes out;
    for (const StripLine& line : lines) {
        Nodes items;
        for (const TotalCell& c : line.boxes) {
            TextStyle s = styled(spec.font, c.size.value_or(spec.variant.cellSize), c.direction);
            s.color = c.color.value_or(QColor(Qt::black));
            s.shrinkToFit = c.shrink;
            Box b;
            // Each box stands outside a table, so it takes its width directly, whatever the
            // report's column sizing.
            b.width = c.width;
            b.height = style.boxHeight;
            b.padding = QMarginsF(c.padding, c.padding, c.padding, c.padding);
            b.background = c.grey ? std::optional<QColor>(headingGrey()) : std::nullopt;
            b.border = 1.0;
            items.push_back(box(frameText(c.text, s), b));
        }
        items.push_back(cellOf(frameText(line.caption, rtl(spec.font, style.captionSize)), std::nullopt));
        out.push_back(row(std::move(items), Spread::Start, VAlign::Center));
    }
    return column(std::move(out), HAlign::Left);
}

Document reportA4(const ReportSpec& spec)
{
    if (spec.pageSets)
        return pageSetReport(spec, *spec.pageSets);
    // Zero or fewer rows a page counts as no limit, which also keeps the page count from dividing
    // by zero.
    if (spec.rowsPerPage && *spec.rowsPerPage > 0)
        return pagedReport(spec, *spec.rowsPerPage);
    Document d = emptyDocument(spec);
    d.blocks = reportHead(spec);
    // The flowing report holds all rows in one table, and it is the engine that breaks it over
    // pages.
    d.blocks.push_back(reportTable(spec));
    appendTotals(spec, d.blocks);
    return d;
}

} // namespace reports
