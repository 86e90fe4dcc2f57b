#pragma once

#include "base/result.h"

#include <QDate>
#include <QString>

#include <functional>

class QObject;

// The check of every page of a data file, which the open leaves out: it
// reads the whole file, seconds on a file of years or on a network share.
// It runs off the start, on a read-only connection of its own, at most once
// a day per file on a workstation, and before every closing copy (on the
// copy, snapshot.h). It changes nothing in the file.
namespace wholefilecheck {

// Reads every page of the file at `path`: `dataFileDamaged` when one is
// damaged, `dataFileBusy` when another workstation kept the file locked.
Status run(const QString& path);

// True when the file at `path` has not been checked on `day` on this
// workstation; markChecked notes that it has.
bool due(const QString& path, const QDate& day);
void markChecked(const QString& path, const QDate& day);

// When the file is due, checks it on a thread of its own and calls `done`
// with the result on the thread of `context` (not at all when `context` is
// gone by then). A check that could not read the file (busy) is tried again
// at the next start. Gives false when the file was not due.
bool startWhenDue(const QString& path, QObject* context, std::function<void(const Status&)> done);

} // namespace wholefilecheck
