#pragma once

#include "base/result.h"

#include <QDate>
#include <QString>

#include <functional>

class QObject;
struct sqlite3;

// The check of every page of a data file, which the open leaves out: it
// reads the whole file, seconds on a file of years or on a network share.
// It runs off the start, at most once a day per file on a workstation, and
// before every closing copy (on the copy, snapshot.h). It changes nothing
// in the file, and holds no lock of it longer than a step of the copy.
namespace wholefilecheck {

enum class Depth {
    // Every page of every table and index.
    quick,
    // That, and every index against its table, row by row.
    full,
};

// Whether SQLite's last answer on `db` (none: the open itself failed) says
// the file is damaged: a catalogue that cannot be read, a page cut short,
// a header that no longer names a data file.
bool answeredDamaged(sqlite3* db);

// Checks the file at `path` itself on a read-only connection of its own,
// which holds the file's read lock for the whole check: for a copy nobody
// else uses. `dataFileDamaged` when it is damaged (its catalogue, a page,
// a file cut short), with what SQLite found.
Status checkFile(const QString& path, Depth depth);

// The daily check of the data file at `path`: a copy of it is taken in
// steps (snapshot.h) into the temporary folder and checked in full there.
// `dataFileDamaged` when the file is damaged, `dataFileBusy` when other
// workstations kept it locked or changing past the copy's bound.
Status run(const QString& path);

// True when the file at `path` has not been checked on `day` on this
// workstation; markChecked notes that it has.
bool due(const QString& path, const QDate& day);
void markChecked(const QString& path, const QDate& day);

// When the file is due, checks it on a thread of its own and calls `done`
// with the result on the thread of `context` (not at all when `context` is
// gone by then). A check that could not read the file (busy) is tried again
// at the next start, and so is one that found it damaged, until the file
// passes. A damaged file is noted (SqlDb::damageSeen). Gives false when
// the file was not due.
bool startWhenDue(const QString& path, QObject* context, std::function<void(const Status&)> done);

} // namespace wholefilecheck
