/*
 * Streams the journal rows of a period, turns each into an amount in or out with a text, and puts
 * them in order of time. boxrapp drives this: movementSql gives the query, statementOf the text
 * and plainMoment the sort key, with addLeadingZero and momentOf as the slower way for dates and
 * times of another shape. Both statementOf and boxrapp read cells by number, so a change to the
 * SELECT list must be carried into both. rowsOf is a separate last step that makes generic rows of
 * the finished list.
 */
#include "domain/reports/cashmovement.h"

#include "base/helpers.h"
#include "data/sqldb.h"
#include "domain/cashbox/journal.h"

#include <QDate>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

namespace reportdata {
namespace {

using cashbox::Kind;

// `notFound` stands for a client voucher that is gone, `unknown` for a client voucher whose client
// is gone. A supplier voucher shows `unknown` in both cases.
const QString notFound = QStringLiteral("غير موجود");
const QString unknown = QStringLiteral("غير معروف");

// The kinds the report lists; a journal row of any other is left out.
constexpr Kind listed[] = {Kind::Fact,         Kind::Sandam,       Kind::Refact,     Kind::Refactb, Kind::Rerefact,
                           Kind::Factb,        Kind::Sandmo,       Kind::Masrof,     Kind::Frombox, Kind::CancelSandam,
                           Kind::CancelSandmo, Kind::CancelFact,   Kind::CancelFactb, Kind::Cfy};

// The name is quoted without escaping, so no type name may contain a single quote.
QString kindSql(Kind kind)
{
    return QLatin1Char('\'') + cashbox::typeName(kind) + QLatin1Char('\'');
}

// A kind added to `listed` also needs its case in statementOf, or its rows show the wrong or an
// empty text.
QString listedSql()
{
    QStringList names;
    for (Kind k : listed)
        names << kindSql(k);
    return names.join(QStringLiteral(", "));
}

// The journal row and, joined on its kind, the source records its
// statement names: columns 0 to 7 the journal, 8 to 10 a client voucher
// and its client, 11 and 12 a supplier voucher and its supplier, 13 the
// supplier of a purchase (none without one), 14 to 16 an expense. The
// kind is kept off the index (+): the period's rows are found on the date
// index, whatever the years the journal holds.
QString movementSql()
{
    // Each voucher, purchase and expense join tests the kind as well as the number, because the
    // tables number their records separately: entry 7 of one kind must not pick up record 7 of
    // another. LEFT JOIN keeps a journal row whose source is gone. Each join must match one record
    // at most, or the row would be listed and totalled twice. The order by `rapp_id` is needed by
    // boxrapp, for ties and for rows with an unreadable moment.
    return QStringLiteral(
               "SELECT e.rapp_id, e.date, e.time, e.typename, e.tablee_id, e.type, e.amount, COALESCE(e.couse, ''), "
               "sa.sand_id IS NOT NULL, a.amil_num IS NOT NULL, a.amil_name, "
               "sm.sand_id IS NOT NULL, r1.resc_name, "
               "r2.resc_name, "
               "m.mas_id IS NOT NULL, m.foracc, m.byn "
               "FROM editboxmoney e "
               "LEFT JOIN sandam sa ON e.typename = %1 AND sa.sand_id = e.tablee_id "
               "LEFT JOIN amil a ON a.amil_num = sa.amil_id "
               "LEFT JOIN sandmo sm ON e.typename = %2 AND sm.sand_id = e.tablee_id "
               "LEFT JOIN resc r1 ON r1.resc_num = sm.resc_num "
               "LEFT JOIN factb fb ON e.typename = %3 AND fb.factb_id = e.tablee_id "
               "LEFT JOIN resc r2 ON fb.moard_id <> 0 AND r2.resc_num = fb.moard_id "
               "LEFT JOIN Masrofat m ON e.typename = %4 AND m.mas_id = e.tablee_id "
               "WHERE e.date BETWEEN ?1 AND ?2 AND +e.typename IN (%5) ORDER BY e.rapp_id")
        .arg(kindSql(Kind::Sandam), kindSql(Kind::Sandmo), kindSql(Kind::Factb), kindSql(Kind::Masrof), listedSql());
}

QString statementOf(Kind kind, const sqliteraw::Cells& c)
{
    // The number shown is that of the source record (`tablee_id`), not the journal row's own
    // `rapp_id`.
    const QString id = QString::number(c.integer(4));
    const qint64 type = c.integer(5);
    switch (kind) {
    case Kind::Fact:
        return type == cashbox::typeIn ? QStringLiteral("وارد من مبيعات فاتورة ر ") + id
                                       : QStringLiteral("مرجع للعميل  من  فاتورة مبيعات ر ") + id;
    case Kind::Sandam: {
        // Only typeOut gives the payment heading; any other type reads as a receipt.
        const QString head = type == cashbox::typeOut ? QStringLiteral("سند صرف عملاء رقم ")
                                                      : QStringLiteral("سند قبض عملاء رقم ");
        if (c.integer(8) == 0)
            return head + id + QStringLiteral(" [") + notFound + QLatin1Char(']');
        // The test is whether the client's record exists, not whether it has a name.
        const QString client = c.integer(9) != 0 ? c.text(10) : unknown;
        return head + id + QStringLiteral(" [") + client + QLatin1Char(']');
    }
    case Kind::Refact:
        return QStringLiteral("إرجاع فاتورة مبيعات ر ") + id;
    case Kind::Refactb:
        return QStringLiteral("إرجاع فاتورة مشتريات ر ") + id;
    case Kind::Rerefact:
        return QStringLiteral("إلغاء فاتورة مرتجع مبيعات ر ") + id;
    case Kind::Factb: {
        // The name is NULL when the purchase is gone, when it has supplier number 0 and when the
        // supplier is gone; all three leave the supplier phrase out.
        const QString supplier = c.isNull(13) ? QString() : QStringLiteral("للمورد ") + c.text(13);
        return QStringLiteral(" من حساب فاتورة مشتريات ر ") + id + QLatin1Char(' ') + supplier + QLatin1Char(' ');
    }
    case Kind::Sandmo: {
        // Unlike the client voucher above, a supplier that exists but has a NULL name also becomes
        // `unknown`.
        const QString supplier = c.integer(11) != 0 && !c.isNull(12) ? c.text(12) : unknown;
        return type == cashbox::typeOut
                   ? QStringLiteral(" سند صرف موردين رقم ") + id + QStringLiteral(" [") + supplier + QLatin1Char(']')
                   : QStringLiteral("سند قبض موردين رقم  ") + id + QStringLiteral("  [") + supplier
                         + QStringLiteral("] ");
    }
    case Kind::Masrof: {
        const QString expense = c.integer(14) != 0 ? c.text(15) + QLatin1Char(' ') + c.text(16)
                                                   : QStringLiteral("مصروف غير معروف");
        return expense + QStringLiteral(" من حساب مصروفات ");
    }
    case Kind::Frombox:
        // The only kind that shows the journal's own `couse` text, which the query has already
        // turned from NULL to empty.
        return (type == cashbox::typeIn ? QStringLiteral("  إضافة من شاشة الصندوق ")
                                        : QStringLiteral("  خصم من شاشة الصندوق "))
               + c.text(7) + QStringLiteral("  ");
    case Kind::CancelSandam:
        return QStringLiteral("  إلغاء سند قبض عملاء ر ") + id + QStringLiteral("  ");
    case Kind::CancelSandmo:
        return QStringLiteral("  إلغاء سند قبض موردين ر ") + id + QStringLiteral("  ");
    case Kind::CancelFact:
        return QStringLiteral("  إلغاء فاتورة مبيعات ر ") + id + QStringLiteral("  ");
    case Kind::CancelFactb:
        return QStringLiteral("  إلغاء فاتورة مشتريات ر ") + id + QStringLiteral("  ");
    case Kind::Cfy:
        // The year is taken from the row's own date: "2024-01-01" gives 2024. Four characters that
        // are no number give 0.
        return QStringLiteral("  رصيد إفتتاحي من إقفال السنة المالية [ ") + QString::number(c.text(1).left(4).toInt())
               + QStringLiteral(" ] ");
    case Kind::Unknown:
        break;
    }
    return {};
}

// Whether `text` has `size` characters, `mark` at each place of `marks`
// and an ASCII digit everywhere else.
bool plainForm(const QString& text, qsizetype size, std::initializer_list<qsizetype> marks, QChar mark)
{
    // Checked first, so that the at() calls below stay within the text.
    if (text.size() != size)
        return false;
    for (qsizetype i = 0; i < size; ++i) {
        const bool marked = std::find(marks.begin(), marks.end(), i) != marks.end();
        // The range test is deliberate: QChar::isDigit would also accept Arabic-Indic digits,
        // which digitsAt would turn into wrong numbers.
        if (marked ? text.at(i) != mark : !(text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9')))
            return false;
    }
    return true;
}

// Checks nothing itself: the caller must have passed the text through plainForm. For "2024-03-05",
// from 5 and count 2 give 0, then 3.
int digitsAt(const QString& text, qsizetype from, qsizetype count)
{
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i)
        n = n * 10 + (text.at(i).unicode() - '0');
    return n;
}

// The time "hh:mm:ss" in ASCII digits, as nearly every journal row holds
// it: what padding and turning its digits would give back unchanged.
bool plainTime(const QString& time)
{
    // Tests the shape, not the range: "25:99:00" passes, and its surplus carries over in the key
    // as it does in momentOf.
    return plainForm(time, 8, {2, 5}, QLatin1Char(':'));
}

// The key momentOf gives a padded date "yyyy-MM-dd" of a real day and a
// plain time, read without splitting texts; none for any other form.
std::optional<qint64> plainMoment(const QString& date, const QString& time)
{
    if (!plainTime(time) || !plainForm(date, 10, {4, 7}, QLatin1Char('-')))
        return std::nullopt;
    const int y = digitsAt(date, 0, 4), m = digitsAt(date, 5, 2), d = digitsAt(date, 8, 2);
    // A day such as 2024-02-30 is left to momentOf, which carries it to 1 March.
    if (!QDate::isValid(y, m, d))
        return std::nullopt;
    // Must stay the same formula as in momentOf, since keys from both are compared in one sort. A
    // day is worth 86400, and 01:02:03 adds 3723.
    return QDate(y, m, d).toJulianDay() * 86400 + qint64(digitsAt(time, 0, 2)) * 3600
           + qint64(digitsAt(time, 3, 2)) * 60 + digitsAt(time, 6, 2);
}

// An empty text, "5x" or a number too large for int gives none instead of 0, so momentOf can
// refuse it.
std::optional<int> integerPart(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

Result<QString> addLeadingZero(const QString& date)
{
    QStringList parts = date.split(QLatin1Char('-'));
    if (parts.size() < 3)
        return Failure::ofText(QStringLiteral("Invalid date: ") + date);
    // Only month and day are padded: "2024-3-5" becomes "2024-03-05". The year, an empty part and
    // parts after the third stay as they are.
    for (int i : {1, 2}) {
        if (parts[i].size() == 1)
            parts[i].prepend(QLatin1Char('0'));
    }
    return parts.join(QLatin1Char('-'));
}

Result<qint64> momentOf(const QString& text)
{
    const auto invalid = [&] { return Failure::ofText(QStringLiteral("Invalid date-time format: ") + text); };
    const QStringList halves = text.split(QLatin1Char(' '));
    // Exactly one space is allowed; a doubled one makes three parts and fails.
    if (halves.size() != 2)
        return invalid();
    const QStringList date = halves[0].split(QLatin1Char('-'));
    const QStringList time = halves[1].split(QLatin1Char(':'));
    if (date.size() != 3 || time.size() < 2)
        return invalid();
    int values[6] = {0, 0, 0, 0, 0, 0};
    // Seconds default to "0" only when their part is absent: "9:05" reads as 9, 5, 0, while
    // "9:05:" has an empty third part and fails. Time parts after the third are not read.
    const QString parts[6] = {date[0], date[1], date[2], time[0], time[1], time.value(2, QStringLiteral("0"))};
    for (int i = 0; i < 6; ++i) {
        const auto v = integerPart(parts[i]);
        if (!v)
            return invalid();
        values[i] = *v;
    }
    // Months and days past their range carry into the next unit.
    const QDate day = QDate(values[0], 1, 1).addMonths(values[1] - 1).addDays(values[2] - 1);
    if (!day.isValid())
        return invalid();
    // Hours, minutes and seconds are not limited, so 24:00 gives the same key as 00:00 of the next
    // day.
    return day.toJulianDay() * 86400 + qint64(values[3]) * 3600 + qint64(values[4]) * 60 + values[5];
}

Result<CashMovement> boxrapp(SqlDb& db, const Period& period)
{
    CashMovement out;
    // The key of each row's moment, read once; an unreadable one takes the
    // key of the row before it in journal order, so that it stays beside
    // that row and the order stays one order.
    std::vector<qint64> keys;
    // Starting at the lowest value puts rows with an unreadable moment first when no readable one
    // precedes them.
    qint64 last = std::numeric_limits<qint64>::min();
    const Status read = db.streamData(movementSql(), {period.from, period.to}, [&](const sqliteraw::Cells& c) {
        const Kind kind = cashbox::kindOf(c.text(3));
        CashMovementRow r;
        r.tid = c.integer(0);
        r.date = c.text(1);
        r.time = c.text(2);
        // Done before the key is worked out, so that a time which becomes plain here can still
        // take the quick way in plainMoment.
        if (!plainTime(r.time))
            r.time = pos::padTime(pos::arabicToEnglishNumbers(r.time));
        const double amount = c.real(6);
        // A row with direction None is still listed, with 0 in both columns.
        switch (cashbox::direction(kind, c.integer(5), amount)) {
        case cashbox::Direction::In:
            r.laho = amount;
            break;
        case cashbox::Direction::Out:
            // For Cfy the sign is turned, so an amount of -500 is listed and totalled as 500 out.
            r.alih = kind == Kind::Cfy ? -amount : amount;
            break;
        case cashbox::Direction::None:
            break;
        }
        r.byn = statementOf(kind, c);
        out.totalIn += r.laho;
        out.totalOut += r.alih;

        if (const std::optional<qint64> plain = plainMoment(r.date, r.time)) {
            last = *plain;
        } else {
            // The padded date serves the key only; `r.date` keeps the stored text.
            auto date = addLeadingZero(r.date);
            auto moment = date ? momentOf(date.value() + QLatin1Char(' ') + r.time) : Result<qint64>(date.failure());
            // A failure here does not end the report: `last` keeps its value and the error text is
            // dropped. Rows with moments 100, unreadable and 300 get the keys 100, 100 and 300.
            if (moment)
                last = moment.value();
        }
        // One key is added for each row appended, so keys[i] belongs to rows[i]; leaving out
        // either would break the sort below.
        keys.push_back(last);
        out.rows.append(std::move(r));
        return true;
    });
    // A read that fails midway gives the failure alone, without the rows or totals gathered so
    // far.
    if (!read)
        return read.failure();
    out.balance = out.totalIn - out.totalOut;

    // Positions are sorted instead of rows, because the keys lie in a separate vector that is
    // looked up by original position.
    std::vector<int> order(out.rows.size());
    for (int i = 0; i < int(order.size()); ++i)
        order[i] = i;
    // Must be stable: rows with equal keys, borrowed ones included, stay in journal order. Keys
    // 300, 100, 100 give the order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    QList<CashMovementRow> sorted;
    sorted.reserve(out.rows.size());
    // Each position occurs once in `order`, so no row is moved from twice.
    for (int i : order)
        sorted.append(std::move(out.rows[i]));
    out.rows = std::move(sorted);
    return out;
}

Rows rowsOf(const QList<CashMovementRow>& rows)
{
    // Built on the first call and shared by all rows. The values below are matched to these names
    // by place, so both lists must keep the same order.
    static const auto names = QSharedPointer<const QStringList>::create(
        QStringList{QStringLiteral("tid"), QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("laho"),
                    QStringLiteral("alih"), QStringLiteral("byn"), QStringLiteral("name")});
    Rows out;
    out.reserve(rows.size());
    for (const CashMovementRow& r : rows)
        out.append(Row(names, {r.tid, r.date, r.time, r.laho, r.alih, r.byn, QString()}));
    return out;
}

} // namespace reportdata
