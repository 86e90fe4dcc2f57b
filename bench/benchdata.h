#pragma once

// What several benchmarks share: a folder for their data files, names that
// read like a shop's catalogue, and the texts typed into a search field one
// keystroke after the other.
#include "data/sqldb.h"
#include "data/startup/startsequence.h"

#include <benchmark/benchmark.h>

#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace benchdata {

inline QTemporaryDir& dir()
{
    static QTemporaryDir d;
    return d;
}

// A statement of the data setup on a raw handle; a failure ends the run.
inline void exec(sqlite3* h, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::abort();
    }
}

// A data file made once per run: the schema with its first start, the rows
// `fill` writes on a raw handle, then the start-time indexes and the name
// index over them, as the next start of the program makes them.
inline QString shopFile(const std::function<void(const QString& path)>& fill)
{
    const QString p = dir().filePath(QStringLiteral("shop.BELVOQ"));
    SqlDb::createDataFile(p).value();
    SqlDb db;
    (void)startup::runAll(db, QString());
    SqlDb::closeAll();
    fill(p);
    SqlDb::bindPath(p);
    (void)startup::runAll(db, QString());
    return p;
}

// Names made of a kind, a brand and a size.
inline QString productName(int i)
{
    static const std::array<const char*, 12> kinds{"سكر", "شاي", "قهوة", "حليب", "أرز", "زيت",
                                                   "معكرونة", "صابون", "عصير", "بسكويت", "جبن", "ماء"};
    static const std::array<const char*, 8> brands{"الوادي", "Alpha", "النخيل", "Nova", "الريف", "Best", "السلام", "Sun"};
    return QStringLiteral("%1 %2 %3 غ")
        .arg(QString::fromUtf8(kinds[size_t(i) % kinds.size()]),
             QString::fromUtf8(brands[size_t(i / 12) % brands.size()]))
        .arg(100 + i % 900);
}

// The texts typed, one keystroke after the other: kind 0 a name that many
// products share (the first rows come at once), 1 one that few share, 2 one
// that none has (the whole index is read).
inline const QStringList& typed(int kind)
{
    static const QStringList common{QStringLiteral("ح"), QStringLiteral("حل"), QStringLiteral("حلي"),
                                    QStringLiteral("حليب")};
    static const QStringList few{QStringLiteral("حليب N"), QStringLiteral("حليب No"), QStringLiteral("حليب Nov"),
                                 QStringLiteral("حليب Nova 9")};
    static const QStringList none{QStringLiteral("x"), QStringLiteral("xy"), QStringLiteral("xyz"),
                                  QStringLiteral("xyzw")};
    return kind == 0 ? common : (kind == 1 ? few : none);
}

// The time of one keystroke of typed(kind), as a counter.
inline void perKeystroke(benchmark::State& state, int kind)
{
    state.counters["ms_per_keystroke"] = benchmark::Counter(double(typed(kind).size()) * 1e-3,
                                                            benchmark::Counter::kIsIterationInvariantRate
                                                                | benchmark::Counter::kInvert);
}

} // namespace benchdata
