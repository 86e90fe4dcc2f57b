#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

// The date and time order of report rows. A row's moment is read once from
// its date and time texts, Arabic-Indic digits made Western and one-digit
// parts padded (the seconds may be left out); the rows are then sorted on
// those keys, earliest first, rows of one moment keeping the order they
// came in.
namespace reportdata {

// Milliseconds from a fixed day, free of any time zone; none when the date
// or the time cannot be read.
std::optional<qint64> momentKey(const QString& date, const QString& time);

// The keys of rows in their order: a row whose moment cannot be read takes
// the key of the row before it (the first such rows the earliest key), so
// that it stays beside its neighbours and the order stays consistent.
template <typename T, typename Date, typename Time>
std::vector<qint64> momentKeys(const QList<T>& rows, Date dateOf, Time timeOf)
{
    std::vector<qint64> keys;
    keys.reserve(rows.size());
    qint64 last = std::numeric_limits<qint64>::min();
    for (const T& r : rows) {
        if (const std::optional<qint64> k = momentKey(dateOf(r), timeOf(r)))
            last = *k;
        keys.push_back(last);
    }
    return keys;
}

// Puts the rows in the order of their keys (stable), moving each row once
// by swaps along the cycles of the order: no second list is made.
template <typename T>
void orderByKeys(QList<T>& rows, const std::vector<qint64>& keys)
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    std::vector<bool> placed(rows.size(), false);
    for (int start = 0; start < int(order.size()); ++start) {
        if (placed[start])
            continue;
        int at = start;
        while (order[at] != start) {
            rows.swapItemsAt(at, order[at]);
            placed[at] = true;
            at = order[at];
        }
        placed[at] = true;
    }
}

// Sorts rows that hold a date and a time (as above).
template <typename T, typename Date, typename Time>
void sortRowsByMoment(QList<T>& rows, Date dateOf, Time timeOf)
{
    orderByKeys(rows, momentKeys(rows, dateOf, timeOf));
}

} // namespace reportdata
