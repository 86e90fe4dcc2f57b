#pragma once

#include "base/result.h"

#include <QString>

struct sqlite3;

// What the program finds in an existing file before it writes a byte of it.
// Each refusal is a Failure with its own key, and the file is left as it
// was:
// - `dataFileNotOurs`: not an SQLite file (or cut short inside its header),
//   or an SQLite file marked with a layout version that holds none of the
//   program's tables;
// - `dataFileDamaged`: SQLite's quick check finds the file damaged (pages
//   lost, cut short, overwritten);
// - `dataFileForeignObjects`: the file holds a trigger or a view the program
//   does not make (code that would run at every sale, unseen);
// - `dataFileOtherProgram`: an SQLite file with tables and no layout version:
//   another program's file. It becomes a data file only when the user says
//   so (`otherProgramAllowed`); its tables stay.
namespace datafilecheck {

// Runs on a connection just opened on an existing file, with the
// connection's settings applied.
Status check(sqlite3* db, const QString& path, bool otherProgramAllowed);

// The failure of a connection setting or a first read of the file, by what
// SQLite answered: a file that is not a database or is damaged gets its own
// refusal, anything else the plain open failure.
Failure openFailureOf(sqlite3* db, const QString& path, const QString& detail);

// True for the failures above (the file itself is at fault, not the disk or
// another workstation).
bool isRefusal(const Failure& f);

} // namespace datafilecheck
