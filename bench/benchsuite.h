#pragma once

// The benchmark files are suites of one program (see CMakeLists.txt). A
// file built as a suite has POS_BENCH_SUITE defined to its name before this
// header: its BENCHMARK()s are then made and set up as usual but kept aside,
// and only the suite that the program runs registers its own, so that its
// main() runs them as its own program did.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace benchsuite {

// A suite: its name (the file's) and its main().
struct Suite {
    const char* name;
    int (*main)(int argc, char** argv);
};

// Every suite of the program, by name (made by CMake).
const std::vector<Suite>& suites();

struct Kept {
    const char* suite;
    ::benchmark::internal::Benchmark* benchmark;
};

inline std::vector<Kept>& kept()
{
    static std::vector<Kept> all;
    return all;
}

inline ::benchmark::internal::Benchmark* keep(const char* suite, ::benchmark::internal::Benchmark* b)
{
    kept().push_back({suite, b});
    return b;
}

// Registers the benchmarks of `suite`; the others never run in this process.
inline void registerSuite(const std::string& suite)
{
    for (const Kept& k : kept()) {
        if (suite == k.suite)
            ::benchmark::internal::RegisterBenchmarkInternal(k.benchmark);
    }
}

} // namespace benchsuite

#ifdef POS_BENCH_SUITE
#undef BENCHMARK
#define BENCHMARK(...)                                                                                              \
    BENCHMARK_PRIVATE_DECLARE(_benchmark_) = ::benchsuite::keep(                                                     \
        POS_BENCH_SUITE, new ::benchmark::internal::FunctionBenchmark(#__VA_ARGS__, &__VA_ARGS__))
#endif
