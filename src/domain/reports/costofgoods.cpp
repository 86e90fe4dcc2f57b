#include "domain/reports/costofgoods.h"

#include "data/sqldb.h"
#include "domain/reports/reportsql.h"
#include "domain/reports/textorder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace reportdata {
namespace {

// The lines a costing may read: the whole part of the quantity plus 10.
qint64 readLimit(double quantity)
{
    constexpr double huge = 1e15;
    return quantity >= huge ? std::numeric_limits<qint64>::max() / 2 : qint64(std::trunc(quantity)) + 10;
}

// A purchase line's cost, quantity and whether one of them is no number
// (a text or a blob: SQLite keeps a number typed into a REAL column as a
// number, so a text there reads as no number).
QString lineColumns()
{
    return QStringLiteral("%1, %2, (typeof(b.product_cost) IN ('text', 'blob') "
                          "OR typeof(b.product_quantity) IN ('text', 'blob'))")
        .arg(reportsql::number(QStringLiteral("b.product_cost")), reportsql::number(QStringLiteral("b.product_quantity")));
}

struct Taken {
    double cost = 0;
    double quantity = 0;
    bool bad = false;
};

// Consumes `lines` (newest first, no more than the read limit) for
// `quantity`; the rest at the base cost.
template <typename Lines>
double consume(const Lines& lines, double quantity, double baseCost)
{
    if (lines.empty())
        return baseCost * quantity;
    double remaining = quantity;
    double cost = 0.0;
    for (const auto& line : lines) {
        if (!(remaining > 0))
            break;
        if (line.bad)
            return baseCost * quantity;
        const double take = std::min(remaining, line.quantity);
        cost += line.cost * take;
        remaining -= take;
    }
    if (remaining > 0)
        cost += baseCost * remaining;
    return cost;
}

// A view of part of a vector, for consume().
template <typename T>
struct Range {
    const T* first;
    const T* last;
    const T* begin() const { return first; }
    const T* end() const { return last; }
    bool empty() const { return first == last; }
};

} // namespace

Result<double> productBaseCost(SqlDb& db, qint64 productId)
{
    double base = 0.0;
    const Status read = db.streamData(
        QStringLiteral("SELECT %1 FROM products2 WHERE product_id = ? LIMIT 1").arg(reportsql::number(QStringLiteral("price_cost"))),
        {productId}, [&](const sqliteraw::Cells& c) {
            base = c.real(0);
            return false;
        });
    if (!read)
        return read.failure();
    return base;
}

Result<double> costOfGoodsSold(SqlDb& db, qint64 productId, const QString& cutoff, double quantity)
{
    if (!(quantity > 0))
        return 0.0;
    const Result<double> baseRead = productBaseCost(db, productId);
    if (!baseRead)
        return baseRead.failure();
    const double base = baseRead.value();
    std::vector<Taken> lines;
    const Status read = db.streamData(
        QStringLiteral("SELECT %1 FROM buyprod b JOIN factb f ON f.factb_id = b.factb_id "
                       "WHERE b.product_id = ? AND f.date <= ? ORDER BY f.date DESC, f.time DESC, b.rowid DESC LIMIT ?")
            .arg(lineColumns()),
        {productId, cutoff, readLimit(quantity)}, [&](const sqliteraw::Cells& c) {
            lines.push_back({c.real(0), c.real(1), c.integer(2) != 0});
            return true;
        });
    if (!read)
        return read.failure();
    return consume(lines, quantity, base);
}

Result<PurchaseCosts> PurchaseCosts::load(SqlDb& db, const QString& latestCutoff)
{
    // The lines are read in the order they are stored and put in order
    // here: by product, then newest first by invoice date, time and line
    // rowid, each compared as SQLite compares them.
    struct Read {
        qint64 product;
        qint64 rowid;
        PooledText date;
        PooledText time;
        double cost;
        double quantity;
        bool bad;
    };
    PurchaseCosts out;
    TextPool texts;
    std::vector<Read> read;
    const Status status = db.streamData(
        QStringLiteral("SELECT b.product_id, f.date, f.time, b.rowid, %1 FROM buyprod b JOIN factb f ON f.factb_id = b.factb_id "
                       "WHERE typeof(b.product_id) = 'integer' AND f.date <= ?")
            .arg(lineColumns()),
        {latestCutoff}, [&](const sqliteraw::Cells& c) {
            read.push_back({c.integer(0), c.integer(3), texts.keep(c.utf8(1)), texts.keep(c.utf8(2)), c.real(4), c.real(5),
                            c.integer(6) != 0});
            return true;
        });
    if (!status)
        return status.failure();
    std::sort(read.begin(), read.end(), [&texts](const Read& a, const Read& b) {
        if (a.product != b.product)
            return a.product < b.product;
        if (const int d = compareKept(texts, a.date, b.date); d != 0)
            return d > 0;
        if (const int t = compareKept(texts, a.time, b.time); t != 0)
            return t > 0;
        return a.rowid > b.rowid;
    });
    out.m_lines.reserve(read.size());
    const auto setSpan = [&out](qint64 product, int begin, int end) { out.m_spans.insert(product, Span{begin, end}); };
    size_t first = 0;
    for (size_t i = 0; i < read.size(); ++i) {
        const Read& r = read[i];
        if (i > 0 && r.product != read[i - 1].product) {
            setSpan(read[i - 1].product, int(first), int(i));
            first = i;
        }
        const QByteArrayView date = texts.view(r.date);
        out.m_lines.push_back({r.cost, r.quantity, quint32(out.m_dates.size()), quint32(date.size()), r.bad});
        out.m_dates.append(date.data(), size_t(date.size()));
    }
    if (!read.empty())
        setSpan(read.back().product, int(first), int(read.size()));
    return out;
}

double PurchaseCosts::cost(qint64 productId, const QString& cutoff, double quantity, double baseCost) const
{
    return costAt(productId, cutoff.toUtf8(), quantity, baseCost);
}

double PurchaseCosts::costAt(qint64 productId, QByteArrayView cutoff, double quantity, double baseCost) const
{
    if (!(quantity > 0))
        return 0.0;
    const Span span = m_spans.value(productId);
    const Line* first = m_lines.data() + span.begin;
    const Line* last = m_lines.data() + span.end;
    // Newest first: the lines after the cut-off lead. The dates compare as
    // SQLite compares texts, byte by byte.
    first = std::partition_point(first, last, [&](const Line& l) { return cutoff.compare(dateOf(l)) < 0; });
    const qint64 room = qint64(last - first);
    last = first + std::min(room, readLimit(quantity));
    return consume(Range<Line>{first, last}, quantity, baseCost);
}

} // namespace reportdata
