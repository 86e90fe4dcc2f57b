#pragma once

#include "base/result.h"
#include "domain/reports/productnumbers.h"

#include <QByteArrayView>
#include <QString>
#include <QVariantList>

#include <optional>
#include <string>
#include <vector>

class SqlDb;
namespace sqliteraw {
class Cells;
}

// The cost of goods sold of every profit report: a quantity of a product
// sold, costed from its newest purchase lines up to a cut-off date.
//
// - A quantity of 0 or less costs 0.
// - The lines of the product in `buyprod`, dated by their invoice in
//   `factb`, whose invoice date is on or before the cut-off in a text
//   comparison (every purchase of the cut-off day counts, whatever its
//   time), newest first: invoice date, then time, then the line's rowid,
//   each descending.
// - At most the whole part of the quantity (cut toward zero) plus 10 lines
//   are read; they are consumed in that order, the last one partly, and
//   what they do not cover is costed at the product's base cost
//   `price_cost` (0 for a product that is gone or has none). No line: the
//   whole quantity at the base cost.
// - A null cost or quantity of a line counts 0. A line reached whose cost
//   or quantity is no number fails the costing, and the whole quantity is
//   then costed at the base cost.
// - A read of the file that fails (the file busy on another workstation)
//   fails the costing: no report is made of costs that were never read.
// - Nothing is consumed between two costings: two sales of one day are
//   costed on the same lines. This is not FIFO, and the grains of the
//   reports (a product at the period's end, a line at its invoice's date, a
//   product at its first invoice's date) are the callers' own.
// - The result is not rounded.
namespace reportdata {

// The base cost of a product: its `price_cost`, 0 when it is none or no
// number, 0 when the product is gone.
Result<double> productBaseCost(SqlDb& db, qint64 productId);

// One costing on its own, reading the file afresh: the model itself, as a
// single sale would be costed. The reports use PurchaseCosts instead.
Result<double> costOfGoodsSold(SqlDb& db, qint64 productId, const QString& cutoff, double quantity);

// The purchase lines of one run, read once, that cost any number of
// quantities by the rules above without another read. Equal, costing for
// costing, to costOfGoodsSold.
class PurchaseCosts {
public:
    // Reads every purchase line dated on or before `latestCutoff` (no later
    // cut-off will be asked); fails when the read fails. Those up to the
    // end of the year before the cut-off's are read from where the first
    // load of that year kept them (startup::createKeptPurchaseLines), so
    // that a year's costing reads the lines of its year alone; a load that
    // finds none kept reads every line and keeps them, when the file can
    // be written at once.
    static Result<PurchaseCosts> load(SqlDb& db, const QString& latestCutoff);

    // `baseCost` is the product's `price_cost` as the caller read it (0
    // for none, for no number or for a product that is gone).
    double cost(qint64 productId, const QString& cutoff, double quantity, double baseCost) const;
    // The same with the cut-off as its UTF-8 text, as a row of SQLite
    // holds it: nothing is copied or allocated.
    double costAt(qint64 productId, QByteArrayView cutoff, double quantity, double baseCost) const;

    // Asks the processor for the product's newest lines ahead of a costAt
    // of it: a costing of many lines in turn waits for no memory.
    void prefetch(qint64 productId) const;

    int lineCount() const { return int(m_lines.size()); }

private:
    struct Line {
        double cost = 0;
        double quantity = 0;
        quint32 dateAt = 0;   // the invoice's date, UTF-8 as SQLite compares
        quint32 dateSize = 0; // it, in m_dates
        bool bad = false;     // a cost or quantity that is no number
    };
    struct Span {
        int begin = 0;
        int end = 0;
    };
    // An invoice of a read: its place among the invoices, newest first
    // (invoices of the same date and time share theirs), and its date in
    // m_dates.
    struct Placed {
        int rank = -1; // -1: no invoice of the read
        quint32 dateAt = 0;
        quint32 dateSize = 0;
    };
    struct ReadLine;

    QByteArrayView dateOf(const Line& line) const { return QByteArrayView(m_dates.data() + line.dateAt, line.dateSize); }

    Result<ByProductNumber<Placed>> readInvoices(SqlDb& db, const QString& where, const QVariantList& args);
    static std::optional<ReadLine> readLine(const sqliteraw::Cells& c, const ByProductNumber<Placed>& placeOf);
    static bool newer(const ReadLine& a, const ReadLine& b);
    // Every line dated on or before the cut-off.
    Status readAll(SqlDb& db, const QString& latestCutoff);
    // The lines dated after `lastDay` up to the cut-off, then the `kept`
    // ones (startup::createKeptPurchaseLines) up to `lastDay`; false when
    // the kept bytes do not read.
    Result<bool> readSince(SqlDb& db, const QString& lastDay, const QString& latestCutoff, QByteArrayView kept);
    // The kept bytes of the lines dated on or before `lastDay`.
    QByteArray keptBytes(QByteArrayView lastDay) const;

    std::vector<Line> m_lines;     // by product, newest first within each
    std::string m_dates;           // the lines' dates end to end
    ByProductNumber<Span> m_spans; // each product's lines; none: an empty span
    std::vector<qint64> m_products; // the products with lines, in number order
};

} // namespace reportdata
