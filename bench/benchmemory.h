#pragma once

// The resident memory of the benchmark's own process, for the suites that
// measure what a piece of work holds at its peak: read the size before the
// work, start the peak again, and read the peak after it.
#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QList>
#include <QString>

namespace benchmemory {

// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
inline double statusMB(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
}

// Starts the peak of the resident size again from the size now.
inline void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace benchmemory
