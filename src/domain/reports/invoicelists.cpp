/*
 * Lists the sales or purchase invoices of a period, and gathers invoices and quotations with their
 * lines into sheets. A typed search is classified first, and its result then decides how
 * listInvoices narrows and orders its statement. The sheet reports build different joins with the
 * same column layout, and sheetsOf folds their rows into one sheet per number. That folding relies
 * on each statement sorting by number.
 */
#include "domain/reports/invoicelists.h"

#include "base/helpers.h"
#include "data/likepattern.h"
#include "data/sqldb.h"
#include "domain/purchases/records.h"
#include "domain/reports/reportsql.h"
#include "domain/sales/salecodes.h"

#include <QHash>

namespace reportdata {
namespace {

// The tables and columns of one side.
struct SideTables {
    // These names are pasted into SQL text, so they must stay fixed literals and never come from
    // input.
    const char* invoices;
    const char* id;
    const char* party; // the invoice's party id
    const char* parties;
    const char* partyId;
    const char* partyName;
    // The side's own code for a live invoice, bound against `f.state`.
    int live;
};

SideTables tablesOf(InvoiceSide side)
{
    // The values fill SideTables by position, so their order must match its fields. Whatever is
    // not Sales is read as purchases.
    if (side == InvoiceSide::Sales)
        return {"fact", "fact_id", "amil_id", "amil", "amil_num", "amil_name", sales::codes::live};
    return {"factb", "factb_id", "moard_id", "resc", "resc_num", "resc_name", purchases::codes::live};
}

// The party name of an invoice: empty for id 0 (or none), the stored name,
// "Unknown" when the row is gone. `p` is the joined party table.
QString partyName(const QString& invoiceParty, const QString& p, const char* partyId, const char* name)
{
    // The missing row is recognised by its null id, not by its name, so a stored party with a null
    // name is not taken for a deleted one. This needs `p` to come from a LEFT JOIN: with an inner
    // join, invoices without a party would drop out before the CASE is reached.
    return QStringLiteral("CASE WHEN COALESCE(%1, 0) = 0 THEN '' WHEN %2.%3 IS NULL THEN '%5' ELSE %2.%4 END")
        .arg(invoiceParty, p, QString::fromLatin1(partyId), QString::fromLatin1(name), unknownParty);
}

// Returns the codes to bind in `IN (...)`, one for each chosen type. An empty list means that
// nothing was chosen, which listInvoices answers with no invoices.
QVariantList chosenTypes(const PayTypes& t)
{
    // Both sides store the same four codes.
    QVariantList out;
    if (t.cash)
        out << sales::codes::cash;
    if (t.credit)
        out << sales::codes::credit;
    if (t.card)
        out << sales::codes::card;
    if (t.cheque)
        out << sales::codes::cheque;
    return out;
}

// Accepts ASCII digits alone: a sign, a point, an inner blank or a digit of another script gives
// false, and so does empty text.
bool onlyDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

// "12" and "007" become the numbers 12 and 7, "12.5" and "-3" find nothing, and "shop 5" searches
// party names. Blank text and zero leave the kind at its default.
InvoiceSearch classifySearch(const QString& typed)
{
    InvoiceSearch s;
    const QString text = pos::arabicToEnglishNumbers(typed).trimmed();
    if (text.isEmpty())
        return s;
    if (onlyDigits(text)) {
        bool ok = false;
        // The conversion fails above 9223372036854775807, the largest qint64.
        const qint64 n = text.toLongLong(&ok);
        if (!ok) {
            s.kind = InvoiceSearch::Kind::Nothing; // beyond any invoice number
            return s;
        }
        if (n != 0) {
            s.kind = InvoiceSearch::Kind::Number;
            s.number = n;
        }
        return s;
    }
    // Text reaching this point holds something besides digits. If it still reads as a number it
    // can't be an invoice number, and it is not tried as a name either.
    bool number = false;
    text.toDouble(&number);
    if (number) {
        s.kind = InvoiceSearch::Kind::Nothing;
        return s;
    }
    s.kind = InvoiceSearch::Kind::Party;
    // Keeps the text as typed, not the trimmed copy with converted digits that was used to
    // classify it.
    s.text = typed;
    return s;
}

Result<QList<ListedInvoice>> listInvoices(SqlDb& db, InvoiceSide side, const Period& period,
                                          const InvoiceSearch& search, const PayTypes& types)
{
    const QVariantList chosen = chosenTypes(types);
    // Both cases are settled without reading the database.
    if (chosen.isEmpty() || search.kind == InvoiceSearch::Kind::Nothing)
        return QList<ListedInvoice>();
    const SideTables t = tablesOf(side);
    const QString inv = QString::fromLatin1(t.invoices);
    const QString id = QStringLiteral("f.") + QString::fromLatin1(t.id);
    const QString party = QStringLiteral("f.") + QString::fromLatin1(t.party);
    // One mark for each chosen type: three types give "?,?,?".
    QString placeholders;
    for (int i = 0; i < chosen.size(); ++i)
        placeholders += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");

    // The marks are unnumbered, so values bind in the order the marks stand in the SQL: the
    // period, the state, the search value if there is one, then the types. A condition added to
    // the statement needs its value at the matching place here.
    QVariantList args{period.from, period.to, t.live};
    QString narrow;
    QString order = id;
    if (search.kind == InvoiceSearch::Kind::Number) {
        narrow = QStringLiteral(" AND %1 = ?").arg(id);
        args << search.number;
    } else if (search.kind == InvoiceSearch::Kind::Party) {
        // The party must exist and hold the text: an invoice without a
        // party, or of a party since deleted, never matches a name.
        narrow = QStringLiteral(" AND ") + likepattern::contains(QStringLiteral("p.") + QString::fromLatin1(t.partyName));
        args << likepattern::anywhere(search.text);
        // Keeps the invoices of each matching party together, in number order within the party.
        order = QStringLiteral("p.%1, %2").arg(QString::fromLatin1(t.partyId), id);
    }
    args << chosen;
    // `narrow` is empty or starts with a blank, so it can't run into the `?` before it. The LEFT
    // JOIN keeps invoices without a party row, unless a name search excludes them.
    const QString sql = QStringLiteral("SELECT %1, f.total, %2, f.time, f.date, f.fact_type FROM %3 f "
                                       "LEFT JOIN %4 p ON p.%5 = %6 "
                                       "WHERE f.date BETWEEN ? AND ? AND f.state = ?%7 AND f.fact_type IN (%8) "
                                       "ORDER BY %9")
                            .arg(id, partyName(party, QStringLiteral("p"), t.partyId, t.partyName), inv,
                                 QString::fromLatin1(t.parties), QString::fromLatin1(t.partyId), party, narrow,
                                 placeholders, order);
    return db.readInto<ListedInvoice>(sql, args, [](const sqliteraw::Cells& c) {
        ListedInvoice r;
        r.id = c.integer(0);
        r.total = c.real(1);
        r.party = c.text(2);
        r.time = c.text(3);
        r.date = c.text(4);
        r.type = int(c.integer(5));
        return r;
    });
}

// Expects the number in column 0, the party in 1, the amounts in 2 to 6 and the line in 7 to 10. A
// caller may add columns after these and read them in `onHead`, which runs once per sheet, on its
// first row and before any line is added.
Result<QList<InvoiceSheet>> sheetsOf(SqlDb& db, const QString& sql, const QVariantList& args, bool amounts,
                                     const std::function<void(InvoiceSheet&, const sqliteraw::Cells&)>& onHead)
{
    QList<InvoiceSheet> out;
    const Status read = db.streamData(sql, args, [&](const sqliteraw::Cells& c) {
        const qint64 id = c.integer(0);
        // Compares with the last sheet only: rows numbered 5, 5, 8 give two sheets, but 5, 8, 5
        // would give three.
        if (out.isEmpty() || out.last().idf != id) {
            InvoiceSheet s;
            s.idf = id;
            s.mord = c.text(1);
            s.hasAmounts = amounts;
            if (amounts) {
                s.tf = c.real(2);
                s.tr = c.real(3);
                s.tp = c.real(4);
                s.rms = c.real(5);
                s.tax = c.real(6);
            }
            if (onHead)
                onHead(s, c);
            out.append(s);
        }
        out.last().lines.append({c.text(7), c.real(8), c.real(9), c.real(10)});
        return true;
    });
    if (!read)
        return read.failure();
    return out;
}

namespace {

// The period's invoices in number order: read on the numbers from the
// period's first to its last (each found on the date index), so that the
// order by number does not read the invoices of every other year.
Result<QList<InvoiceSheet>> salesSheets(SqlDb& db, const Period& period, const QString& typeFilter,
                                        const QVariantList& typeArgs)
{
    // The number bounds ignore the type filter, so they may span more invoices than the report
    // wants; the conditions on `f` still decide. With no live invoice in the period both bounds
    // are null and no row matches. A line whose product is gone shows its own stored name.
    const QString sql =
        QStringLiteral("SELECT f.fact_id, %1, f.total, %5, %6, f.rimis, f.tax, "
                       "CASE WHEN pr.product_id IS NULL THEN l.product_name ELSE %2 END, "
                       "l.product_price, l.product_quantity, l.price_total "
                       "FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id "
                       "LEFT JOIN amil p ON p.amil_num = f.amil_id "
                       "LEFT JOIN products2 pr ON %4 "
                       "WHERE f.date BETWEEN ? AND ? AND f.state = ?%3 "
                       "AND f.fact_id BETWEEN (SELECT min(fact_id) FROM fact WHERE date BETWEEN ? AND ? AND state = ?) "
                       "AND (SELECT max(fact_id) FROM fact WHERE date BETWEEN ? AND ? AND state = ?) "
                       "ORDER BY f.fact_id, l.rowid")
            .arg(partyName(QStringLiteral("f.amil_id"), QStringLiteral("p"), "amil_num", "amil_name"),
                 reportsql::nameWithUnit(QStringLiteral("l.product_name"), QStringLiteral("pr.price_unit")), typeFilter,
                 reportsql::productOfLine(QStringLiteral("pr"), QStringLiteral("l.product_id")),
                 reportsql::saleOwed(QStringLiteral("f")), reportsql::salePaid(QStringLiteral("f")));
    // Values follow the marks: period and state, the type if filtered, then period and state again
    // for each of the two bounds. Credit invoices thus bind ten values, all live ones nine.
    QVariantList args{period.from, period.to, sales::codes::live};
    args << typeArgs;
    for (int bound = 0; bound < 2; ++bound)
        args << period.from << period.to << sales::codes::live;
    return sheetsOf(db, sql, args, true);
}

} // namespace

Result<QList<InvoiceSheet>> deferredInvoices(SqlDb& db, const Period& period)
{
    // The filter's single mark and its single value must stay paired.
    return salesSheets(db, period, QStringLiteral(" AND f.fact_type = ?"), {sales::codes::credit});
}

Result<QList<InvoiceSheet>> liveSalesInvoices(SqlDb& db, const Period& period)
{
    return salesSheets(db, period, QString(), {});
}

Result<QList<InvoiceSheet>> quotations(SqlDb& db, const Period& period)
{
    // The five zeros stand in for the amounts, so that the line's columns stay at 7 to 10 where
    // sheetsOf reads them. Passing false below leaves the zeros unread and marks the sheets as
    // having no amounts.
    const QString sql =
        QStringLiteral("SELECT q.bon_id, %1, 0, 0, 0, 0, 0, "
                       "CASE WHEN pr.product_id IS NULL THEN l.product_name ELSE %2 END, "
                       "l.product_cost, l.product_quantity, l.cost_total "
                       "FROM bonc q JOIN bonlist l ON l.bon_id = q.bon_id "
                       "LEFT JOIN amil p ON p.amil_num = q.amil_id "
                       "LEFT JOIN products2 pr ON %3 "
                       "WHERE q.time BETWEEN ? AND ? "
                       "ORDER BY q.bon_id, l.rowid")
            .arg(partyName(QStringLiteral("q.amil_id"), QStringLiteral("p"), "amil_num", "amil_name"),
                 reportsql::nameWithUnit(QStringLiteral("l.product_name"), QStringLiteral("pr.price_unit")),
                 reportsql::productOfLine(QStringLiteral("pr"), QStringLiteral("l.product_id")));
    return sheetsOf(db, sql, {period.from, period.to}, false);
}

} // namespace reportdata
