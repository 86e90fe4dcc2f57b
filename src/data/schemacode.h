#pragma once

#include <QString>

// What a file's catalogue text may run: the expressions of an index (its
// columns and its WHERE) and of a table's CHECK constraints, generated
// columns and DEFAULT values run at every write of the table, so one that calls a function
// (or compares under a collation of its own) runs code the program did not
// choose, or fails every write on a workstation that lacks it.
namespace schemacode {

// The name of the first function `sql` calls from such an expression, or
// of a collation that is not SQLite's own; empty when there is none. A call
// is a call whatever its name: a word SQLite takes for a keyword elsewhere
// (END, DESC), a quoted or bracketed name, with blanks or comments before
// its parenthesis. `sql`
// is the text the catalogue keeps of an index or a table. The LIKE, GLOB,
// REGEXP and MATCH operators count as calls: they run functions of those
// names.
QString firstCall(const QString& sql);

} // namespace schemacode
