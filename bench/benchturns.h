#pragma once

// The program and its twin timed in turns, within one benchmark, each
// side's wall and CPU time summed apart. The pace of this
// machine drifts by tens of percent over seconds (other machines share its
// cores, caches and disk), so two benchmarks run one after the other each
// meet a pace of their own, and their ratio moves with the order they ran
// in; taken in turns, the drift weighs on both sides alike. The CPU time is
// this thread's, where SQLite does its work (the disk's waits are not in
// it, the system's work for the thread is).
#include "benchdata.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include <time.h>

namespace benchturns {

// One call of a side, its setup made before: false when it failed.
using Side = std::function<bool()>;

inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline double medianOf(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One side alone, one call per iteration.
inline void time(benchmark::State& state, const Side& side)
{
    for (auto _ : state) {
        if (!side()) {
            state.SkipWithError("a call failed");
            return;
        }
    }
}

// The counters: each side's mean wall time per call (ours_ms, raw_ms), the
// program's summed wall and CPU time over its twin's (wall_ratio,
// cpu_ratio) and the ratio of the two sides' median calls (median_ratio);
// the reporter prints the ratios as "in turns". Each iteration is one call
// of one side, `perTurn` calls of a side in a row: a call short enough to
// share the processor's caches with the other side's (a posting of a few
// milliseconds) is timed in runs of its own, so that each side finds them
// as it left them, as when it runs alone.
inline void run(benchmark::State& state, const Side& ours, const Side& raw, int perTurn = 1)
{
    double wall[2] = {0, 0};
    double cpu[2] = {0, 0};
    std::vector<double> calls[2];
    long long call = 0;
    for (auto _ : state) {
        const int side = int((call++ / perTurn) % 2);
        const double cpuStart = threadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = side == 0 ? ours() : raw();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!ok) {
            state.SkipWithError(side == 0 ? "the program's side failed" : "the twin failed");
            return;
        }
        wall[side] += ms;
        cpu[side] += threadCpuMs() - cpuStart;
        calls[side].push_back(ms);
    }
    if (calls[0].empty() || calls[1].empty() || wall[1] <= 0 || cpu[1] <= 0)
        return;
    const double n[2] = {double(calls[0].size()), double(calls[1].size())};
    state.counters["ours_ms"] = wall[0] / n[0];
    state.counters["raw_ms"] = wall[1] / n[1];
    state.counters["wall_ratio"] = (wall[0] / n[0]) / (wall[1] / n[1]);
    state.counters["cpu_ratio"] = (cpu[0] / n[0]) / (cpu[1] / n[1]);
    state.counters["median_ratio"] = medianOf(calls[0]) / medianOf(calls[1]);
}

// Postings of the program and its twin in turns, `perTurn` a turn, each on
// a copy of `master` of its own: `ours(db)` posts once on the program's
// connection, opened before the timing, and `raw(twin)` once on the `Twin`
// made from the path of its copy.
template <typename Twin, typename Ours, typename Raw>
void postingsInTurns(benchmark::State& state, const QString& master, int perTurn, Ours&& ours, Raw&& raw)
{
    SqlDb::bindPath(benchdata::copyAs(master, QStringLiteral("turns-ours.BELVOQ")));
    SqlDb db;
    benchdata::openBeforeTiming(db);
    Twin twin(benchdata::copyAs(master, QStringLiteral("turns-raw.BELVOQ")));
    run(state, [&] { return ours(db); }, [&] { return raw(twin); }, perTurn);
}

} // namespace benchturns
