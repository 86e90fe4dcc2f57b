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
    // Two reads, each in the order its index holds it: the purchase
    // invoices dated up to the cut-off, found on their date, then the
    // purchase lines product by product from the index of their product,
    // invoice, cost and quantity, without visiting the lines. Each
    // product's lines are put in order here: newest first by invoice date,
    // time and line rowid, each compared as SQLite compares them.
    struct Invoice {
        qint64 id;
        PooledText date;
        PooledText time;
    };
    PurchaseCosts out;
    TextPool texts;
    std::vector<Invoice> invoices;
    Status status = db.streamData(QStringLiteral("SELECT factb_id, date, time FROM factb WHERE date <= ?"), {latestCutoff},
                                  [&](const sqliteraw::Cells& c) {
                                      invoices.push_back({c.integer(0), texts.keep(c.utf8(1)), texts.keep(c.utf8(2))});
                                      return true;
                                  });
    if (!status)
        return status.failure();
    std::sort(invoices.begin(), invoices.end(), [&texts](const Invoice& a, const Invoice& b) {
        if (const int d = compareKept(texts, a.date, b.date); d != 0)
            return d > 0;
        return compareKept(texts, a.time, b.time) > 0;
    });
    // Each invoice's place, newest first (invoices of the same date and
    // time share theirs), and its date in m_dates. A rank of -1: no
    // invoice dated up to the cut-off.
    struct Place {
        int rank = -1;
        quint32 dateAt = 0;
        quint32 dateSize = 0;
    };
    ByProductNumber<Place> placeOf(Place{});
    int rank = -1;
    for (size_t i = 0; i < invoices.size(); ++i) {
        const Invoice& v = invoices[i];
        const bool sameMoment = i > 0 && compareKept(texts, v.date, invoices[i - 1].date) == 0
                                && compareKept(texts, v.time, invoices[i - 1].time) == 0;
        if (!sameMoment) {
            ++rank;
            const QByteArrayView date = texts.view(v.date);
            out.m_dates.append(date.data(), size_t(date.size()));
        }
        placeOf.insert(v.id, Place{rank, quint32(out.m_dates.size() - size_t(texts.view(v.date).size())),
                                   quint32(v.date.size)});
    }
    if (invoices.empty())
        return out;

    struct Read {
        qint64 rowid;
        int rank;
        Line line;
    };
    std::vector<Read> group;
    qint64 product = 0;
    const auto flush = [&] {
        if (group.empty())
            return;
        std::sort(group.begin(), group.end(), [](const Read& a, const Read& b) {
            return a.rank != b.rank ? a.rank < b.rank : a.rowid > b.rowid;
        });
        const int begin = int(out.m_lines.size());
        for (const Read& r : group)
            out.m_lines.push_back(r.line);
        out.m_spans.insert(product, Span{begin, int(out.m_lines.size())});
        group.clear();
    };
    // A line joins its invoice on the invoice's number: a line whose
    // product or invoice number is no integer is none of a product's. The
    // cost and the quantity are read as the other costings read them: a
    // number as it is, a null as 0, a text or a blob as no number.
    status = db.streamData(
        QStringLiteral("SELECT product_id, factb_id, rowid, product_cost, product_quantity FROM buyprod ORDER BY product_id"),
        {}, [&](const sqliteraw::Cells& c) {
            if (!c.isInteger(0) || !c.isInteger(1))
                return true;
            const Place place = placeOf.value(c.integer(1));
            if (place.rank < 0)
                return true;
            const qint64 id = c.integer(0);
            if (id != product || group.empty()) {
                flush();
                product = id;
            }
            const bool costIsNumber = c.isNumber(3);
            const bool quantityIsNumber = c.isNumber(4);
            const bool bad = (!costIsNumber && !c.isNull(3)) || (!quantityIsNumber && !c.isNull(4));
            group.push_back({c.integer(2), place.rank,
                             Line{costIsNumber ? c.real(3) : 0.0, quantityIsNumber ? c.real(4) : 0.0, place.dateAt,
                                  place.dateSize, bad}});
            return true;
        });
    if (!status)
        return status.failure();
    flush();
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
