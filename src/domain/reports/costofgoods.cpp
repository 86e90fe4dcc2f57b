#include "domain/reports/costofgoods.h"

#include "data/sqldb.h"
#include "data/keptpurchaselines.h"
#include "domain/reports/reportsql.h"
#include "domain/reports/textorder.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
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

namespace {

// The last day of the lines kept for a read up to `cutoff`: the end of
// the year before the cut-off's. None when the cut-off begins with no year.
QByteArray keptLastDay(const QString& cutoff)
{
    const QByteArray text = cutoff.toUtf8();
    if (text.size() < 4 || !std::all_of(text.begin(), text.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    const int year = text.left(4).toInt();
    if (year < 1)
        return {};
    const QByteArray day = QByteArray::number(year - 1).rightJustified(4, '0') + "-12-31";
    return day < text ? day : QByteArray();
}

// The kept lines' bytes, little-endian: a mark; the dates (each its size
// and bytes); then product by product in number order its number, its
// line count and its lines in the costing's order, each the place of its
// date among the dates, its cost, its quantity and whether one of them is
// no number.
constexpr char keptMark[4] = {'P', 'L', 'K', '1'};
constexpr qsizetype keptLineBytes = 4 + 8 + 8 + 1;

class KeptWriter {
public:
    explicit KeptWriter(QByteArray& out) : m_out(out) { m_out.append(keptMark, 4); }
    template <typename T>
    void put(T value)
    {
        const T le = qToLittleEndian(value);
        m_out.append(reinterpret_cast<const char*>(&le), sizeof le);
    }
    void real(double value) { put(std::bit_cast<quint64>(value)); }
    void bytes(QByteArrayView b)
    {
        put(quint32(b.size()));
        m_out.append(b.data(), b.size());
    }

private:
    QByteArray& m_out;
};

// Reads what KeptWriter wrote; any read past the end, or a mark or count
// that cannot be, leaves it not ok.
class KeptReader {
public:
    explicit KeptReader(QByteArrayView in) : m_in(in), m_ok(in.size() >= 4 && std::memcmp(in.data(), keptMark, 4) == 0) {}
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at == m_in.size(); }
    template <typename T>
    T get()
    {
        T le{};
        if (!m_ok || m_in.size() - m_at < qsizetype(sizeof le)) {
            m_ok = false;
            return T{};
        }
        std::memcpy(&le, m_in.data() + m_at, sizeof le);
        m_at += qsizetype(sizeof le);
        return qFromLittleEndian(le);
    }
    double real() { return std::bit_cast<double>(get<quint64>()); }
    QByteArrayView bytes()
    {
        const quint32 size = get<quint32>();
        if (!m_ok || m_in.size() - m_at < qsizetype(size)) {
            m_ok = false;
            return {};
        }
        const QByteArrayView out = m_in.sliced(m_at, size);
        m_at += size;
        return out;
    }
    // A count of items of `each` bytes at least, that the rest can hold.
    quint32 count(qsizetype each)
    {
        const quint32 n = get<quint32>();
        if (m_ok && qsizetype(n) > (m_in.size() - m_at) / each)
            m_ok = false;
        return m_ok ? n : 0;
    }

private:
    QByteArrayView m_in;
    qsizetype m_at = 4;
    bool m_ok;
};

} // namespace

struct PurchaseCosts::ReadLine {
    qint64 product;
    qint64 rowid;
    int rank;
    Line line;
};

// The invoices dated as `where` (on `f`, with `args`) says, each with its
// place; their dates go to m_dates, one per place. Found on their date.
Result<ByProductNumber<PurchaseCosts::Placed>> PurchaseCosts::readInvoices(SqlDb& db, const QString& where,
                                                                         const QVariantList& args)
{
    struct Invoice {
        qint64 id;
        PooledText date;
        PooledText time;
    };
    TextPool texts;
    std::vector<Invoice> invoices;
    const Status status = db.streamData(QStringLiteral("SELECT f.factb_id, f.date, f.time FROM factb f WHERE ") + where,
                                        args, [&](const sqliteraw::Cells& c) {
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
    ByProductNumber<Placed> placeOf(Placed{});
    int rank = -1;
    for (size_t i = 0; i < invoices.size(); ++i) {
        const Invoice& v = invoices[i];
        const bool sameMoment = i > 0 && compareKept(texts, v.date, invoices[i - 1].date) == 0
                                && compareKept(texts, v.time, invoices[i - 1].time) == 0;
        if (!sameMoment) {
            ++rank;
            const QByteArrayView date = texts.view(v.date);
            m_dates.append(date.data(), size_t(date.size()));
        }
        placeOf.insert(v.id, Placed{rank, quint32(m_dates.size() - size_t(v.date.size)), quint32(v.date.size)});
    }
    return placeOf;
}

// The line of a row giving product_id, factb_id, rowid, product_cost and
// product_quantity: a line whose product or invoice number is no integer,
// or whose invoice is none of the read, is none of a product's. The cost
// and the quantity are read as the other costings read them: a number as
// it is, a null as 0, a text or a blob as no number.
std::optional<PurchaseCosts::ReadLine> PurchaseCosts::readLine(const sqliteraw::Cells& c,
                                                               const ByProductNumber<Placed>& placeOf)
{
    if (!c.isInteger(0) || !c.isInteger(1))
        return std::nullopt;
    const Placed place = placeOf.value(c.integer(1));
    if (place.rank < 0)
        return std::nullopt;
    const bool costIsNumber = c.isNumber(3);
    const bool quantityIsNumber = c.isNumber(4);
    const bool bad = (!costIsNumber && !c.isNull(3)) || (!quantityIsNumber && !c.isNull(4));
    return ReadLine{c.integer(0), c.integer(2), place.rank,
                    Line{costIsNumber ? c.real(3) : 0.0, quantityIsNumber ? c.real(4) : 0.0, place.dateAt, place.dateSize, bad}};
}

// A product's lines of one read in the costing's order: newest invoice
// first, then the line written last.
bool PurchaseCosts::newer(const ReadLine& a, const ReadLine& b)
{
    return a.rank != b.rank ? a.rank < b.rank : a.rowid > b.rowid;
}

Status PurchaseCosts::readAll(SqlDb& db, const QString& latestCutoff)
{
    // Two reads, each in the order its index holds it: the purchase
    // invoices dated up to the cut-off, found on their date, then the
    // purchase lines product by product from the index of their product,
    // invoice, cost and quantity, without visiting the lines. Each
    // product's lines are put in order here: newest first by invoice date,
    // time and line rowid, each compared as SQLite compares them.
    auto placed = readInvoices(db, QStringLiteral("f.date <= ?"), {latestCutoff});
    if (!placed)
        return placed.failure();
    const ByProductNumber<Placed>& placeOf = placed.value();
    if (m_dates.empty())
        return {};
    std::vector<ReadLine> group;
    const auto flush = [&] {
        if (group.empty())
            return;
        std::sort(group.begin(), group.end(), &newer);
        const int begin = int(m_lines.size());
        for (const ReadLine& r : group)
            m_lines.push_back(r.line);
        m_spans.insert(group.front().product, Span{begin, int(m_lines.size())});
        m_products.push_back(group.front().product);
        group.clear();
    };
    const Status status = db.streamData(
        QStringLiteral("SELECT product_id, factb_id, rowid, product_cost, product_quantity FROM buyprod ORDER BY product_id"),
        {}, [&](const sqliteraw::Cells& c) {
            const std::optional<ReadLine> line = readLine(c, placeOf);
            if (!line)
                return true;
            if (!group.empty() && group.front().product != line->product)
                flush();
            group.push_back(*line);
            return true;
        });
    if (!status)
        return status.failure();
    flush();
    return {};
}

QByteArray PurchaseCosts::keptBytes(QByteArrayView lastDay) const
{
    // Each product's lines dated on or before the last day: the last ones
    // of its span, the lines being newest first.
    struct Kept {
        qint64 product;
        const Line* first;
        const Line* last;
    };
    std::vector<Kept> kept;
    QHash<QByteArray, quint32> dateAt;
    QList<QByteArrayView> dates;
    for (qint64 product : m_products) {
        const Span span = m_spans.value(product);
        const Line* last = m_lines.data() + span.end;
        const Line* first = std::partition_point(m_lines.data() + span.begin, last,
                                                 [&](const Line& l) { return lastDay.compare(dateOf(l)) < 0; });
        if (first == last)
            continue;
        kept.push_back({product, first, last});
        for (const Line* l = first; l != last; ++l) {
            const QByteArrayView date = dateOf(*l);
            if (!dateAt.contains(date.toByteArray())) {
                dateAt.insert(date.toByteArray(), quint32(dates.size()));
                dates.append(date);
            }
        }
    }
    QByteArray out;
    KeptWriter w(out);
    w.put(quint32(dates.size()));
    for (QByteArrayView date : std::as_const(dates))
        w.bytes(date);
    w.put(quint32(kept.size()));
    for (const Kept& k : kept) {
        w.put(k.product);
        w.put(quint32(k.last - k.first));
        for (const Line* l = k.first; l != k.last; ++l) {
            w.put(dateAt.value(dateOf(*l).toByteArray()));
            w.real(l->cost);
            w.real(l->quantity);
            w.put(quint8(l->bad ? 1 : 0));
        }
    }
    return out;
}

Result<bool> PurchaseCosts::readSince(SqlDb& db, const QString& lastDay, const QString& latestCutoff, QByteArrayView kept)
{
    // The invoices after the last day up to the cut-off, found on their
    // date, and their lines on their invoice; each product's in the
    // costing's order, then its kept lines, all older.
    auto placed = readInvoices(db, QStringLiteral("f.date > ?1 AND f.date <= ?2"), {lastDay, latestCutoff});
    if (!placed)
        return placed.failure();
    const ByProductNumber<Placed>& placeOf = placed.value();
    std::vector<ReadLine> recent;
    if (!m_dates.empty()) {
        const Status status = db.streamData(
            QStringLiteral("SELECT b.product_id, b.factb_id, b.rowid, b.product_cost, b.product_quantity "
                           "FROM factb f JOIN buyprod b ON b.factb_id = f.factb_id WHERE f.date > ?1 AND f.date <= ?2"),
            {lastDay, latestCutoff}, [&](const sqliteraw::Cells& c) {
                if (const std::optional<ReadLine> line = readLine(c, placeOf))
                    recent.push_back(*line);
                return true;
            });
        if (!status)
            return status.failure();
    }
    std::sort(recent.begin(), recent.end(),
              [](const ReadLine& a, const ReadLine& b) { return a.product != b.product ? a.product < b.product : newer(a, b); });

    KeptReader r(kept);
    std::vector<std::pair<quint32, quint32>> dates(r.count(4));
    for (auto& [at, size] : dates) {
        const QByteArrayView date = r.bytes();
        at = quint32(m_dates.size());
        size = quint32(date.size());
        m_dates.append(date.data(), size_t(date.size()));
    }
    quint32 keptProducts = r.count(8 + 4);
    qint64 keptProduct = keptProducts > 0 ? r.get<qint64>() : 0;
    auto next = recent.cbegin();
    while (r.ok() && (next != recent.cend() || keptProducts > 0)) {
        const bool fromRecent = next != recent.cend();
        const qint64 product = fromRecent && (keptProducts == 0 || next->product <= keptProduct) ? next->product : keptProduct;
        const int begin = int(m_lines.size());
        for (; next != recent.cend() && next->product == product; ++next)
            m_lines.push_back(next->line);
        if (keptProducts > 0 && keptProduct == product) {
            for (quint32 n = r.count(keptLineBytes); n > 0 && r.ok(); --n) {
                const quint32 date = r.get<quint32>();
                Line line;
                line.cost = r.real();
                line.quantity = r.real();
                line.bad = r.get<quint8>() != 0;
                if (date >= dates.size())
                    return false;
                line.dateAt = dates[date].first;
                line.dateSize = dates[date].second;
                m_lines.push_back(line);
            }
            if (--keptProducts > 0) {
                const qint64 following = r.get<qint64>();
                if (following <= keptProduct)
                    return false;
                keptProduct = following;
            }
        }
        m_spans.insert(product, Span{begin, int(m_lines.size())});
        m_products.push_back(product);
    }
    return r.ok() && r.atEnd();
}

Result<PurchaseCosts> PurchaseCosts::load(SqlDb& db, const QString& latestCutoff)
{
    const auto readEvery = [&]() -> Result<PurchaseCosts> {
        PurchaseCosts out;
        const Status read = out.readAll(db, latestCutoff);
        if (!read)
            return read.failure();
        return out;
    };
    const QByteArray lastDayText = keptLastDay(latestCutoff);
    if (lastDayText.isEmpty())
        return readEvery();
    const QString lastDay = QString::fromUtf8(lastDayText);

    // The kept lines up to the end of the year before, with the lines
    // since: read in one state of the file.
    bool watched = false;
    bool found = false;
    auto fromKept = db.readSnapshot([&]() -> Result<std::optional<PurchaseCosts>> {
        auto watching = startup::keptPurchaseLinesWatched(db);
        if (!watching)
            return watching.failure();
        watched = watching.value();
        if (!watched)
            return std::optional<PurchaseCosts>();
        QByteArray kept;
        const Status read = db.streamData(QStringLiteral("SELECT lines FROM purchase_lines_kept WHERE lastday = ?"),
                                          {lastDay}, [&](const sqliteraw::Cells& c) {
                                              kept = c.bytes(0).toByteArray();
                                              found = true;
                                              return false;
                                          });
        if (!read)
            return read.failure();
        if (!found)
            return std::optional<PurchaseCosts>();
        PurchaseCosts out;
        auto merged = out.readSince(db, lastDay, latestCutoff, kept);
        if (!merged)
            return merged.failure();
        if (!merged.value())
            return std::optional<PurchaseCosts>(); // kept bytes that do not read: every line is read
        return std::optional<PurchaseCosts>(std::move(out));
    });
    if (!fromKept)
        return fromKept.failure();
    if (fromKept.value())
        return std::move(*fromKept.value());

    // None kept: every line is read, and those up to the last day kept for
    // the next read, in a transaction of its own so that no line changes
    // between the read and the keep. A file this run cannot write, or that
    // another workstation is writing, is read without keeping: the keep
    // waits for no lock.
    if (watched && !db.inTransaction() && !db.inReadSnapshot()) {
        const SqlDb::NoLockWait giveUpWhenLocked;
        auto keptNow = db.transaction([&](Tx& tx) -> Result<PurchaseCosts> {
            SqlDb& d = tx.db();
            PurchaseCosts out;
            if (!startup::keptPurchaseLinesWatched(d).value())
                return Failure::technical(QStringLiteral("the purchase lines are no longer watched"));
            out.readAll(d, latestCutoff).value();
            d.execute(QStringLiteral("INSERT OR REPLACE INTO purchase_lines_kept (lastday, lines) VALUES (?, ?)"),
                      {lastDay, out.keptBytes(lastDayText)})
                .value();
            return out;
        });
        if (keptNow)
            return keptNow;
    }
    return readEvery();
}

double PurchaseCosts::cost(qint64 productId, const QString& cutoff, double quantity, double baseCost) const
{
    return costAt(productId, cutoff.toUtf8(), quantity, baseCost);
}

void PurchaseCosts::prefetch(qint64 productId) const
{
    const Span span = m_spans.value(productId);
    // A hint only: without it the costing gives the same figures, only later.
#if defined(__GNUC__) || defined(__clang__)
    if (span.begin != span.end)
        __builtin_prefetch(m_lines.data() + span.begin);
#else
    (void)span;
#endif
}

double PurchaseCosts::costAt(qint64 productId, QByteArrayView cutoff, double quantity, double baseCost) const
{
    if (!(quantity > 0))
        return 0.0;
    const Span span = m_spans.value(productId);
    const Line* first = m_lines.data() + span.begin;
    const Line* last = m_lines.data() + span.end;
    // Newest first: the lines after the cut-off lead. The dates compare as
    // SQLite compares texts, byte by byte. A cut-off in the period passes
    // few lines, the period's own at the front of the span: they are
    // stepped over from the front in growing strides before the halving,
    // so that the older years' lines are not touched.
    const auto after = [&](const Line& l) { return cutoff.compare(dateOf(l)) < 0; };
    const Line* from = first;
    for (qint64 stride = 1; from != last && after(*from); stride *= 2) {
        first = from + 1;
        from = stride < last - from ? from + stride : last;
    }
    first = std::partition_point(first, from, after);
    const qint64 room = qint64(last - first);
    last = first + std::min(room, readLimit(quantity));
    return consume(Range<Line>{first, last}, quantity, baseCost);
}

} // namespace reportdata
