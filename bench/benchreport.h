#pragma once

// A console reporter that also prints, after the run, the ratio of each
// benchmark named "X/ours" to its "X/raw" twin.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration)
                m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [name, ours] : m_times) {
            const auto cut = name.find("/ours");
            if (cut == std::string::npos)
                continue;
            std::string rawName = name;
            rawName.replace(cut, 5, "/raw");
            const auto raw = m_times.find(rawName);
            if (raw != m_times.end() && raw->second > 0)
                std::printf("ratio %-40s %.2fx of raw\n", name.substr(0, cut).c_str(), ours / raw->second);
        }
    }

private:
    std::map<std::string, double> m_times;
};

inline int runWithRatios(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
