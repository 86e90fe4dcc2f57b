#pragma once

// A console reporter that also prints, after the run, the ratio of each
// benchmark named "X/ours..." to its fair twin "X/raw..." (the same work
// through the SQLite C API), and to any other sibling "X/<kind>..." as a
// reference of another kind (a plain LIKE, say). The ratio is of the
// medians over the repetitions (--benchmark_repetitions), never of one
// repetition alone. A benchmark that reports an error fails the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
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
            if (r.run_type == Run::RT_Iteration)
                m_times[r.run_name.str()].push_back(r.GetAdjustedRealTime());
            else if (r.aggregate_name == "median")
                m_medians[r.run_name.str()] = r.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::map<std::string, double> median = m_medians;
        for (auto& [name, times] : m_times) {
            if (median.count(name) == 0 && !times.empty())
                median[name] = medianOf(times);
        }
        for (const auto& [name, ours] : median) {
            const auto cut = name.find("/ours");
            if (cut == std::string::npos)
                continue;
            const std::string head = name.substr(0, cut + 1);
            const std::string tail = name.substr(cut + 5);
            const std::string rawName = head + "raw" + tail;
            if (const auto raw = median.find(rawName); raw != median.end() && raw->second > 0)
                std::printf("ratio %-40s %.2fx of raw\n", name.substr(0, cut).c_str(), ours / raw->second);
            for (const auto& [other, time] : median) {
                if (other == name || other == rawName || other.size() <= head.size() + tail.size()
                    || other.compare(0, head.size(), head) != 0
                    || other.compare(other.size() - tail.size(), tail.size(), tail) != 0 || !(time > 0))
                    continue;
                const std::string kind = other.substr(head.size(), other.size() - head.size() - tail.size());
                if (kind.find('/') != std::string::npos)
                    continue;
                std::printf("ratio %-40s %.2fx of %s (a reference, not a twin)\n", name.substr(0, cut).c_str(),
                            ours / time, kind.c_str());
            }
        }
    }

    bool failed() const { return m_failed; }

    static double medianOf(std::vector<double> v)
    {
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, double> m_medians;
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
