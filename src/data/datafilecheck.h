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
// - `dataFileDamaged`: the file's header or catalogue is damaged (cut
//   short, overwritten); the rest of its pages are checked off the start
//   (wholefilecheck.h), and a statement that meets a damaged page fails
//   with the same key;
// - `dataFileForeignObjects`: the file holds a trigger or a view the program
//   does not make (code that would run at every sale, unseen), an object of
//   one of the program's names with another type or on another table, or
//   an index, a CHECK, a generated column or a DEFAULT that is not the
//   program's and calls a function; the program's own objects (by name,
//   type and table) are made again at the open when their text is not
//   today's;
// - `dataFileOtherProgram`: an SQLite file with tables and no layout version:
//   another program's file. It becomes a data file only when the user says
//   so (`otherProgramAllowed`); its tables stay. A file that holds the
//   program's tables with their columns and no version (a data file
//   rebuilt from its text) is the program's, of the earliest version.
namespace datafilecheck {

// Runs on a connection just opened on an existing file, with the
// connection's settings applied.
Status check(sqlite3* db, const QString& path, bool otherProgramAllowed);

// True when the file holds every table of the program with its columns,
// as a file of the earliest version may (less what the start adds).
Result<bool> holdsTheProgramsTables(sqlite3* db);

// The failure of a connection setting or a first read of the file, by what
// SQLite answered: a file that is not a database or is damaged gets its own
// refusal, anything else the plain open failure.
Failure openFailureOf(sqlite3* db, const QString& path, const QString& detail);

// True for the failures above (the file itself is at fault, not the disk or
// another workstation).
bool isRefusal(const Failure& f);

} // namespace datafilecheck
