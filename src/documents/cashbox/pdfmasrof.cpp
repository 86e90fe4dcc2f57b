/*
 * Lays out three expense reports: the list of expenses, the totals by account and the expenses of
 * one account. Each takes the shared expense frame, sets its columns and a row of totals, and
 * passes the spec to built, which adds the rows and makes the A4 document. The pdfmasrof functions
 * first read the currency names, since each report prints its total in words, then build the
 * document and write it to a file.
 */
#include "documents/cashbox/pdfmasrof.h"

#include "documents/common/numbertext.h"

namespace pdfmasrof {

using namespace doc;
using reports::CellKind;
using reports::NumberForm;
using reports::ReportColumn;
using reports::TotalCell;

namespace {

ReportColumn textColumn(const QString& heading, const QString& key, double width)
{
    ReportColumn c;
    c.heading = heading;
    c.key = key;
    c.width = width;
    return c;
}

// Figures and dates run left to right, so the direction is set here, while textColumn leaves the
// column's default.
ReportColumn figureColumn(const QString& heading, const QString& key, double width, NumberForm form)
{
    ReportColumn c = textColumn(heading, key, width);
    c.direction = Direction::LeftToRight;
    c.form = form;
    return c;
}

// The expense number: a record number in the default font.
ReportColumn numberColumn(double width)
{
    ReportColumn c = figureColumn(QStringLiteral("ر,ح,م"), QStringLiteral("mas_id"), width, NumberForm::Value);
    c.kind = CellKind::Record;
    return c;
}

TotalCell totalCell(double total, const DocumentHead& head, double width)
{
    TotalCell c;
    // The total goes through doctext::amount with the head's decimal places, while the cash-box
    // documents use doctext::money for their sums.
    c.text = doctext::amount(total, head.places);
    c.width = width;
    c.color = reports::totalRed();
    c.shrink = true;
    c.direction = Direction::LeftToRight;
    return c;
}

TotalCell wordsCell(double total, const DocumentHead& head, double width, const arabicwords::Unit& unit,
                    const arabicwords::Unit& subunit)
{
    return reports::wordsCell(total, head.places, {unit, subunit}, width);
}

// Holds the place under the columns before the amount, so that the total lands below its own
// column.
TotalCell emptyCell(double width)
{
    TotalCell c;
    c.width = width;
    c.grey = false;
    return c;
}

reports::ReportSpec frameOf(const DocumentHead& head, const QString& title)
{
    reports::ReportSpec spec = cashdocs::expenseFrame(head, title);
    spec.numbered = true;
    return spec;
}

// Takes the spec by reference and puts the rows into it, so columns, totals and extra lines must
// be set by then.
Document built(reports::ReportSpec& spec, const Rows& rows)
{
    // Value and amount cells never fail: every stored value has its text.
    (void)reports::setRows(spec, rows);
    return reports::reportA4(spec);
}

} // namespace

Document expenseListDocument(const Rows& rows, const DocumentHead& head, double total, const arabicwords::Unit& unit,
                             const arabicwords::Unit& subunit)
{
    reports::ReportSpec spec = frameOf(head, QStringLiteral("التقرير  : تقرير بالمصروفات  "));
    spec.numberWidth = 15;
    spec.columns = {numberColumn(30), figureColumn(QStringLiteral("التاريخ"), QStringLiteral("date"), 80, NumberForm::Value),
                    figureColumn(QStringLiteral("المبلغ"), QStringLiteral("amount"), 80, NumberForm::Amount),
                    textColumn(QStringLiteral("لحساب"), QStringLiteral("foracc"), 120),
                    textColumn(QStringLiteral("البيان"), QStringLiteral("byn"), 120)};
    // The cells repeat the column widths: 125 is 15 + 30 + 80 for the row number, mas_id and date,
    // 80 is the amount, and 240 the two text columns of 120. A changed column needs its cell
    // changed too.
    spec.totals = {emptyCell(125), totalCell(total, head, 80), wordsCell(total, head, 240, unit, subunit)};
    return built(spec, rows);
}

Document accountTotalsDocument(const Rows& rows, const DocumentHead& head, double total, const arabicwords::Unit& unit,
                               const arabicwords::Unit& subunit)
{
    reports::ReportSpec spec = frameOf(head, QStringLiteral("التقرير  : تقرير بالمصروفات حسب الحساب  "));
    // Columns as wide as their cells: a long account name widens its column.
    spec.sizing = ColumnSizing::Content;
    spec.numberWidth = 0;
    spec.columns = {textColumn(QStringLiteral("لحساب"), QStringLiteral("foracc"), 120),
                    figureColumn(QStringLiteral("المبلغ"), QStringLiteral("total_amount"), 60, NumberForm::Amount)};
    // The words come first here because the amount is the second column. With columns sized by
    // their content, 194 and 90 are not sums of the 120 and 60 above.
    spec.totals = {wordsCell(total, head, 194, unit, subunit), totalCell(total, head, 90)};
    return built(spec, rows);
}

Document accountExpensesDocument(const Rows& rows, const DocumentHead& head, double total, const QString& account,
                                 const arabicwords::Unit& unit, const arabicwords::Unit& subunit)
{
    reports::ReportSpec spec = frameOf(head, QStringLiteral(" التقرير  : تقرير بالمصروفات حسب الحساب  "));
    // Made after frameOf, since it reads the font and the title size from the spec.
    spec.extraLines = {reports::reportLine(QStringLiteral(" لحساب  : ") + account + QStringLiteral("  "), spec.font,
                                           spec.variant.titleSize)};
    spec.numberWidth = 10;
    spec.columns = {numberColumn(30), figureColumn(QStringLiteral("التاريخ"), QStringLiteral("date"), 40, NumberForm::Value),
                    figureColumn(QStringLiteral("المبلغ"), QStringLiteral("amount"), 70, NumberForm::Amount),
                    textColumn(QStringLiteral("البيان"), QStringLiteral("byn"), 180)};
    // 80 is 10 + 30 + 40 for the row number, mas_id and date; 70 and 180 repeat the amount and
    // description columns.
    spec.totals = {emptyCell(80), totalCell(total, head, 70), wordsCell(total, head, 180, unit, subunit)};
    return built(spec, rows);
}

Result<QString> pdfmasrof1(arabicwords::Unit& unit, arabicwords::Unit& subunit, const Rows& rows, const QString& from,
                           const QString& to, const QString& printDate, double total, const QString& time,
                           const QString& logo, const QString& storeName)
{
    // The units belong to the caller and are filled before the layout uses them for the total in
    // words; when the reading fails, nothing is written.
    if (auto read = reports::readCurrencyWords(unit, subunit); !read)
        return read.failure();
    // The store name goes into the head because the expense frame uses the StoreName mark.
    return reports::writeReport(
        expenseListDocument(rows, reports::headOf(from, to, printDate, time, logo, storeName), total, unit, subunit));
}

Result<QString> pdfmasrof2(arabicwords::Unit& unit, arabicwords::Unit& subunit, const Rows& rows, const QString& from,
                           const QString& to, const QString& printDate, double total, const QString& time,
                           const QString& logo, const QString& storeName)
{
    if (auto read = reports::readCurrencyWords(unit, subunit); !read)
        return read.failure();
    return reports::writeReport(
        accountTotalsDocument(rows, reports::headOf(from, to, printDate, time, logo, storeName), total, unit, subunit));
}

Result<QString> pdfmasrof3(arabicwords::Unit& unit, arabicwords::Unit& subunit, const Rows& rows, const QString& from,
                           const QString& to, const QString& printDate, double total, const QString& time,
                           const QString& logo, const QString& storeName, const QString& account)
{
    if (auto read = reports::readCurrencyWords(unit, subunit); !read)
        return read.failure();
    return reports::writeReport(accountExpensesDocument(
        rows, reports::headOf(from, to, printDate, time, logo, storeName), total, account, unit, subunit));
}

} // namespace pdfmasrof
