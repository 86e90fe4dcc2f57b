/*
 * Runs a registered function in a second copy of the test program and collects its exit code and
 * output. The parent puts the function's name in the environment, and runChildIfAsked looks it up
 * in the new process. output() stays empty until wait() has seen the child end.
 */
#include "support/child.h"

#include "data/sqldb.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>

#include <cstdio>

namespace support {
namespace {

// A local static is made on first use, so registering from static initializers works whatever
// order the source files are initialized in.
QHash<QString, ChildMain>& children()
{
    static QHash<QString, ChildMain> c;
    return c;
}

} // namespace

bool registerChild(const QString& name, ChildMain fn)
{
    children().insert(name, std::move(fn));
    return true;
}

struct ChildProcess::Impl {
    QProcess process;
    QString output;
};

ChildProcess::ChildProcess(const QString& name, const QStringList& args)
    : m_impl(new Impl)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("POS_TEST_CHILD"), name);
    m_impl->process.setProcessEnvironment(env);
    m_impl->process.setProcessChannelMode(QProcess::MergedChannels);
    m_impl->process.start(QCoreApplication::applicationFilePath(), args);
    m_impl->process.waitForStarted();
}

ChildProcess::~ChildProcess()
{
    // A child can still be running here, for instance after wait() timed out; it is killed so that
    // it does not outlive this object.
    if (m_impl->process.state() != QProcess::NotRunning) {
        m_impl->process.kill();
        m_impl->process.waitForFinished();
    }
    delete m_impl;
}

// A time-out leaves the child running and the output unread. A crash also gives -1, but its output
// is kept.
int ChildProcess::wait(int ms)
{
    // A child that ended while the caller ran an event loop is already
    // finished: waiting again would report a time-out.
    if (m_impl->process.state() != QProcess::NotRunning && !m_impl->process.waitForFinished(ms))
        return -1;
    m_impl->output = QString::fromUtf8(m_impl->process.readAll());
    if (m_impl->process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_impl->process.exitCode();
}

QString ChildProcess::output() const
{
    return m_impl->output;
}

TwoRuns runOnTwoWorkstations(const QString& name)
{
    const QString file = SqlDb::boundPath();
    SqlDb::closeAll();
    TwoRuns runs;
    {
        // Both children start before either is waited for, so they can overlap. The block ends
        // them before this process binds the file again.
        ChildProcess one(name, {file});
        ChildProcess two(name, {file});
        runs.first = one.wait();
        runs.second = two.wait();
        runs.output = one.output() + two.output();
    }
    SqlDb::bindPath(file);
    return runs;
}

int postingExitCode(const Failure* failure, const QString& refusedKey, int refusedCode)
{
    if (!failure)
        return 0;
    if (failure->key == refusedKey)
        return refusedCode;
    std::fprintf(stderr, "%s\n", qPrintable(failure->detail));
    return 1;
}

bool runChildIfAsked(int& exitCode)
{
    const QString name = qEnvironmentVariable("POS_TEST_CHILD");
    if (name.isEmpty())
        return false;
    auto it = children().constFind(name);
    if (it == children().constEnd()) {
        // A name nobody registered still returns true, with code 97, so the caller can tell it
        // from an ordinary test run.
        exitCode = 97;
        return true;
    }
    QStringList args = QCoreApplication::arguments();
    // Drops the program's own path, leaving the arguments given to ChildProcess.
    args.removeFirst();
    exitCode = it.value()(args);
    return true;
}

} // namespace support
