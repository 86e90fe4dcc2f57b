#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Starting another program, detached: no shell, no arguments.
namespace launcher {

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // True when the program started.
    virtual bool startDetached(const QString& program, const QString& folder) = 0;
};

// The starter over QProcess::startDetached.
std::unique_ptr<ProgramStarter> makeProcessStarter();

// The starter of the run (the process one until set). Tests give their own.
ProgramStarter& starter();
void setStarter(std::unique_ptr<ProgramStarter> starter);

// Hashes the file at `path` once more and starts it from its folder only
// when its SHA-256 is still `sha256`.
Status startVerified(const QString& path, const QByteArray& sha256);

} // namespace launcher
