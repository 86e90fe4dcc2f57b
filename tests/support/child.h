#pragma once

#include "base/result.h"

#include <QString>
#include <QStringList>

#include <functional>

// Runs a piece of a test in a second process: the test program starts itself
// again with POS_TEST_CHILD naming a function registered here, and that
// process runs the function instead of the tests. Used for what needs two
// workstations on one file.
namespace support {

using ChildMain = std::function<int(const QStringList& args)>;

// Registers a child function; call from a static initializer.
bool registerChild(const QString& name, ChildMain fn);

// Starts the child and gives its QProcess; `wait` collects its exit code.
class ChildProcess {
public:
    ChildProcess(const QString& name, const QStringList& args);
    ~ChildProcess();
    // Waits up to `ms` and gives the exit code (-1 on time-out or crash).
    int wait(int ms = 60000);
    QString output() const;

private:
    struct Impl;
    Impl* m_impl;
};

// Two workstations doing one thing at the same time: the child `name` run
// twice at once on the data file bound now (closed meanwhile and bound
// again after), each handed the file's path. Gives both exit codes in the
// order the children were started, and what they printed.
struct TwoRuns {
    int first = -1;
    int second = -1;
    QString output;
};
TwoRuns runOnTwoWorkstations(const QString& name);

// The exit code of a child that tried a posting only one workstation may
// make: 0 when it was made, `refusedCode` when it was refused with
// `refusedKey`, 1 otherwise (the failure printed).
int postingExitCode(const Failure* failure, const QString& refusedKey, int refusedCode = 3);

// Used by the test entry: runs the child named in the environment, if any.
bool runChildIfAsked(int& exitCode);

} // namespace support
