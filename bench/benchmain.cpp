// The benchmark program: each *_bench.cpp of this folder is one of its
// suites (see CMakeLists.txt).
//   pos_bench SUITE [flags]   runs that suite, as its own program did;
//   pos_bench [flags]         runs every suite in turn, each in a process of
//                             its own (its data files, connections and
//                             application object are its own), under a
//                             "== SUITE" line.
// The flags are Google Benchmark's: --benchmark_filter=REGEX selects within
// the suites, --benchmark_repetitions=N repeats, --benchmark_list_tests lists.
#include "benchsuite.h"

#include "base/heapsettings.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

const benchsuite::Suite* suiteNamed(const char* name)
{
    for (const benchsuite::Suite& s : benchsuite::suites()) {
        if (std::strcmp(name, s.name) == 0)
            return &s;
    }
    return nullptr;
}

// Runs the suite in a child process of this program; true when it ended well.
bool runApart(const benchsuite::Suite& s, int argc, char** argv)
{
    std::vector<char*> args{argv[0], const_cast<char*>(s.name)};
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    std::printf("== %s\n", s.name);
    std::fflush(stdout);
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, args.data(), environ) != 0) {
        std::perror("pos_bench");
        return false;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    // As the program itself does.
    heapsettings::keepFreedMemory();
    if (argc > 1 && argv[1][0] != '-') {
        const benchsuite::Suite* s = suiteNamed(argv[1]);
        if (!s) {
            std::fprintf(stderr, "pos_bench: no suite %s; the suites:\n", argv[1]);
            for (const benchsuite::Suite& known : benchsuite::suites())
                std::fprintf(stderr, "    %s\n", known.name);
            return 2;
        }
        benchsuite::registerSuite(s->name);
        argv[1] = argv[0];
        return s->main(argc - 1, argv + 1);
    }
    std::vector<std::string> failed;
    for (const benchsuite::Suite& s : benchsuite::suites()) {
        if (!runApart(s, argc, argv))
            failed.emplace_back(s.name);
    }
    if (failed.empty())
        return 0;
    std::fprintf(stderr, "\nsuites that failed:\n");
    for (const std::string& name : failed)
        std::fprintf(stderr, "    %s\n", name.c_str());
    return 1;
}
