#pragma once

// The client register of the benchmarks: the statement that makes 10,001
// clients named as a shop's would be (a first name, a family and a number;
// one in four owes an opening balance, one in ten is owed one), and the
// texts typed into a client search one keystroke after the other.
#include "benchdata.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace benchclients {

inline const char* const fill =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10001) "
    "INSERT INTO amil (amil_num, amil_name, amil_number, rasif, dmm, prix) "
    "SELECT i, (CASE i % 6 WHEN 0 THEN 'محمد' WHEN 1 THEN 'أحمد' WHEN 2 THEN 'Karim' WHEN 3 THEN 'فاطمة' "
    "WHEN 4 THEN 'Nadia' ELSE 'سعيد' END) || ' ' || (CASE (i / 6) % 5 WHEN 0 THEN 'بن علي' "
    "WHEN 1 THEN 'Mansouri' WHEN 2 THEN 'الجزائري' WHEN 3 THEN 'Haddad' ELSE 'العربي' END) || ' ' || i, "
    "'0555' || i, CASE WHEN i % 4 = 0 THEN -(i % 500) WHEN i % 10 = 1 THEN i % 300 ELSE 0 END, 0, 1 "
    "FROM n";

// 0: a text many names hold; 1: one few hold; 2: one none holds.
inline const QStringList& typed(int kind)
{
    static const QStringList many{QStringLiteral("م"), QStringLiteral("مح"), QStringLiteral("محم"),
                                  QStringLiteral("محمد")};
    static const QStringList few{QStringLiteral("Karim M"), QStringLiteral("Karim Ma"), QStringLiteral("Karim Man"),
                                 QStringLiteral("Karim Mansouri 98")};
    static const QStringList none{QStringLiteral("x"), QStringLiteral("xy"), QStringLiteral("xyz"),
                                  QStringLiteral("xyzw")};
    return kind == 0 ? many : (kind == 1 ? few : none);
}

// The time of one keystroke when an iteration types `keystrokes`.
inline void perKeystroke(benchmark::State& state, qsizetype keystrokes)
{
    state.counters["ms_per_keystroke"] = benchmark::Counter(
        double(keystrokes) * 1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace benchclients
