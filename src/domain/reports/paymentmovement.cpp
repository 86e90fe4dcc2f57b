#include "domain/reports/paymentmovement.h"

#include "base/helpers.h"
#include "data/sqldb.h"
#include "domain/alerts/startalerts.h"
#include "domain/clients/clientcodes.h"
#include "domain/parties/suppliercodes.h"
#include "domain/reports/momentorder.h"
#include "domain/reports/reportsql.h"


namespace reportdata {
namespace {

inline const QString overpaidStatement = QStringLiteral(" وارد من المبيعات للعميل");

// A voucher whose party row is gone: printed as unknown, or the report
// fails (the by-method reports, whose dialog says so).
enum class PartyGone { Unknown, Fails };

// Rows of date, time, name, voucher, statement, amount. The statements set
// no order: they read the period on the date index (in date, then row
// order), and sortByMoment orders them, rows of one moment keeping the
// order they came in.
Status readRows(SqlDb& db, const QString& sql, const QVariantList& args, PaymentMovement& out,
                PartyGone gone = PartyGone::Unknown)
{
    bool missing = false;
    const Status read = db.streamData(sql, args, [&](const sqliteraw::Cells& c) {
        if (gone == PartyGone::Fails && c.isNull(2)) {
            missing = true;
            return false;
        }
        PaymentRow r;
        r.date = c.text(0);
        r.time = pos::arabicToEnglishNumbers(c.text(1));
        r.mord = c.text(2);
        r.sand = c.integer(3);
        r.byn = c.text(4);
        r.total = c.real(5);
        out.total += r.total;
        out.rows.append(std::move(r));
        return true;
    });
    if (!read)
        return read;
    if (missing)
        return Failure::technical(QStringLiteral("a payment's party is gone"));
    return {};
}

// The value of `n` ASCII digits at `at`, -1 when one is no digit.
int digits(const QString& text, int at, int n)
{
    int v = 0;
    for (int i = at; i < at + n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// Most rows hold "yyyy-MM-dd" as the program writes it: read at once;
// any other form goes the long way.
QDate momentDay(const QString& date)
{
    if (date.size() == 10 && date[4] == u'-' && date[7] == u'-') {
        const QDate d(digits(date, 0, 4), digits(date, 5, 2), digits(date, 8, 2));
        if (d.isValid())
            return d;
    }
    return alerts::storedDate(date);
}

// A time as stored, its one-digit parts padded and missing seconds taken
// as 0; an empty text is no time.
QTime momentTime(const QString& time)
{
    if (time.size() == 8 && time[2] == u':' && time[5] == u':') {
        const QTime t(digits(time, 0, 2), digits(time, 3, 2), digits(time, 6, 2));
        if (t.isValid())
            return t;
    }
    const QString t = pos::arabicToEnglishNumbers(time.trimmed());
    if (t.isEmpty())
        return {};
    return QTime::fromString(pos::padTime(t), QStringLiteral("HH:mm:ss"));
}

} // namespace

Result<PaymentMovement> supplierPayments(SqlDb& db, const Period& period)
{
    PaymentMovement out;
    const Status read = readRows(
        db,
        QStringLiteral("SELECT v.date, v.time, COALESCE(s.resc_name, ?3), v.sand_id, v.byn, v.mlgh "
                       "FROM sandmo v LEFT JOIN resc s ON s.resc_num = v.resc_num "
                       "WHERE v.sand_type = ?4 AND v.fid != ?5 AND v.date BETWEEN ?1 AND ?2"),
        {period.from, period.to, reportsql::unknownName, suppliers::codes::payment,
         suppliers::codes::balanceOperation},
        out);
    if (!read)
        return read.failure();
    sortByMoment(out.rows);
    return out;
}

Result<PaymentMovement> customerPayments(SqlDb& db, const Period& period)
{
    PaymentMovement out;
    Status read = readRows(db,
                           QStringLiteral("SELECT v.date, v.time, COALESCE(a.amil_name, ?3), v.sand_id, v.byn, v.mlgh "
                                          "FROM sandam v LEFT JOIN amil a ON a.amil_num = v.amil_id "
                                          "WHERE v.sand_type = ?4 AND v.date BETWEEN ?1 AND ?2"),
                           {period.from, period.to, reportsql::unknownName, clients::codes::receipt}, out);
    if (!read)
        return read.failure();
    read = readRows(db,
                    QStringLiteral("SELECT f.date, f.time, COALESCE(a.amil_name, ?3), 0, "
                                   "COALESCE(a.amil_name, ?3) || ?4, -f.rest - %1 "
                                   "FROM fact f LEFT JOIN amil a ON a.amil_num = f.amil_id "
                                   "WHERE f.rest < 0 AND -f.rest - %1 > 0 AND f.date BETWEEN ?1 AND ?2")
                        .arg(reportsql::saleChange(QStringLiteral("f"))),
                    {period.from, period.to, reportsql::unknownName, overpaidStatement}, out);
    if (!read)
        return read.failure();
    sortByMoment(out.rows);
    return out;
}

QDateTime paymentMoment(const QString& date, const QString& time)
{
    const QDate day = momentDay(date);
    const QTime at = momentTime(time);
    if (!day.isValid() || !at.isValid())
        return {};
    return QDateTime(day, at);
}

std::optional<qint64> momentKey(const QString& date, const QString& time)
{
    const QDate day = momentDay(date);
    const QTime at = momentTime(time);
    if (!day.isValid() || !at.isValid())
        return std::nullopt;
    return day.toJulianDay() * 86400000 + at.msecsSinceStartOfDay();
}

void sortByMoment(QList<PaymentRow>& rows)
{
    sortRowsByMoment(rows, [](const PaymentRow& r) -> const QString& { return r.date; },
                     [](const PaymentRow& r) -> const QString& { return r.time; });
}

namespace {

// The tables of one side: its vouchers and the column naming their party,
// its parties with their number and name columns.
struct Side {
    QString vouchers;
    QString voucherParty;
    QString parties;
    QString number;
    QString name;
    int kind; // `sand_type` of the money that side's report lists
};

// The vouchers of one method of a side: those taken against invoices or by
// the settle screens (`fid` not 0), whose writers number the methods 1
// cash, 2 card, 3 cheque.
Result<PaymentMovement> paymentsOfMethod(SqlDb& db, const Period& period, const Side& side,
                                         suppliers::codes::Method method)
{
    PaymentMovement out;
    const Status read = readRows(
        db,
        QStringLiteral("SELECT v.date, v.time, p.%5, v.sand_id, v.byn, v.mlgh "
                       "FROM %1 v LEFT JOIN %3 p ON p.%4 = v.%2 "
                       "WHERE v.type_daf = ?3 AND v.sand_type = ?4 AND v.fid != ?5 AND v.date BETWEEN ?1 AND ?2")
            .arg(side.vouchers, side.voucherParty, side.parties, side.number, side.name),
        {period.from, period.to, suppliers::codes::codeOf(suppliers::codes::invoicePaymentMethods, method), side.kind,
         suppliers::codes::balanceOperation},
        out, PartyGone::Fails);
    if (!read)
        return read.failure();
    sortByMoment(out.rows);
    return out;
}

} // namespace

Result<PaymentMovement> customerPaymentsBy(SqlDb& db, const Period& period, clients::codes::Method method)
{
    static const Side clientSide{QStringLiteral("sandam"), QStringLiteral("amil_id"), QStringLiteral("amil"),
                              QStringLiteral("amil_num"), QStringLiteral("amil_name"), clients::codes::receipt};
    return paymentsOfMethod(db, period, clientSide, method);
}

Result<PaymentMovement> supplierPaymentsBy(SqlDb& db, const Period& period, suppliers::codes::Method method)
{
    static const Side supplierSide{QStringLiteral("sandmo"), QStringLiteral("resc_num"), QStringLiteral("resc"),
                                QStringLiteral("resc_num"), QStringLiteral("resc_name"), suppliers::codes::payment};
    return paymentsOfMethod(db, period, supplierSide, method);
}

} // namespace reportdata
