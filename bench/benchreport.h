#pragma once

// A console reporter that also prints, after the run, the ratio of each
// benchmark named "X/ours..." to its fair twin "X/raw..." (the same work
// through the SQLite C API), and to any other sibling "X/<kind>..." as a
// reference of another kind (a plain LIKE, say). The ratio is of the
// medians over the repetitions (--benchmark_repetitions), never of one
// repetition alone, given for the wall time and for the CPU time: on a
// loaded machine the wall time mostly measures the wait for a core, the
// CPU time the work done. A pair "X/5years" and "X/1year" (the same work on
// files of five years and of one) prints its growth, the one over the
// other. A benchmark "X/in_turns" (the two sides in turns, bench/benchturns.h)
// prints its own ratios, of its median repetition. A benchmark that reports
// an error fails the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) {
                m_failed = true;
                continue;
            }
            const Times t{r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
            if (r.run_type == Run::RT_Iteration)
                m_times[r.run_name.str()].push_back(t);
            else if (r.aggregate_name == "median")
                m_medians[r.run_name.str()] = t;
            const auto wall = r.counters.find("wall_ratio");
            const auto cpu = r.counters.find("cpu_ratio");
            const bool kept = r.run_type == Run::RT_Iteration ? m_turns.count(r.run_name.str()) == 0
                                                               : r.aggregate_name == "median";
            if (wall != r.counters.end() && cpu != r.counters.end() && kept)
                m_turns[r.run_name.str()] = {wall->second.value, cpu->second.value};
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::map<std::string, Times> median = m_medians;
        for (auto& [name, times] : m_times) {
            if (median.count(name) == 0 && !times.empty())
                median[name] = medianOf(times);
        }
        for (const auto& [name, five] : median) {
            const std::string fiveYears = "/5years";
            const auto at = name.find(fiveYears);
            if (at == std::string::npos)
                continue;
            const std::string oneName = name.substr(0, at) + "/1year" + name.substr(at + fiveYears.size());
            if (const auto one = median.find(oneName); one != median.end() && one->second.wall > 0)
                std::printf("growth %-39s %.2fx from one year to five (CPU %.2fx)\n", name.substr(0, at).c_str(),
                            five.wall / one->second.wall, ratioOf(five.cpu, one->second.cpu));
        }
        for (const auto& [name, ours] : median) {
            const auto cut = name.find("/ours");
            if (cut == std::string::npos)
                continue;
            const std::string head = name.substr(0, cut + 1);
            const std::string tail = name.substr(cut + 5);
            const std::string shown = name.substr(0, cut) + tail;
            const std::string rawName = head + "raw" + tail;
            if (const auto raw = median.find(rawName); raw != median.end() && raw->second.wall > 0)
                std::printf("ratio %-40s %.2fx of raw (CPU %.2fx)\n", shown.c_str(), ours.wall / raw->second.wall,
                            ratioOf(ours.cpu, raw->second.cpu));
            for (const auto& [other, time] : median) {
                if (other == name || other == rawName || other.size() <= head.size() + tail.size()
                    || other.compare(0, head.size(), head) != 0
                    || other.compare(other.size() - tail.size(), tail.size(), tail) != 0 || !(time.wall > 0))
                    continue;
                const std::string kind = other.substr(head.size(), other.size() - head.size() - tail.size());
                if (kind.find('/') != std::string::npos || kind == inTurns)
                    continue;
                std::printf("ratio %-40s %.2fx of %s (CPU %.2fx; a reference, not a twin)\n", shown.c_str(),
                            ours.wall / time.wall, kind.c_str(), ratioOf(ours.cpu, time.cpu));
            }
        }
        for (const auto& [name, t] : m_turns) {
            const auto cut = name.find("/" + inTurns);
            const std::string shown = cut == std::string::npos ? name : name.substr(0, cut) + name.substr(cut + 1 + inTurns.size());
            std::printf("in turns %-37s %.2fx of raw (CPU %.2fx)\n", shown.c_str(), t.wall, t.cpu);
        }
    }

    bool failed() const { return m_failed; }

    // A benchmark's time per iteration, on the wall clock and in CPU.
    struct Times {
        double wall = 0;
        double cpu = 0;
    };

    // The median of each of the two times on its own.
    static Times medianOf(const std::vector<Times>& v)
    {
        std::vector<double> wall;
        std::vector<double> cpu;
        for (const Times& t : v) {
            wall.push_back(t.wall);
            cpu.push_back(t.cpu);
        }
        return {medianOf(std::move(wall)), medianOf(std::move(cpu))};
    }

    static double medianOf(std::vector<double> v)
    {
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    static double ratioOf(double ours, double other) { return other > 0 ? ours / other : 0; }

private:
    std::map<std::string, std::vector<Times>> m_times;
    std::map<std::string, Times> m_medians;
    // The ratios of each benchmark in turns (wall, CPU).
    std::map<std::string, Times> m_turns;
    const std::string inTurns = "in_turns";
    bool m_failed = false;
};

inline int runWithRatios(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}
