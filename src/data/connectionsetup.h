#pragma once

#include "base/result.h"

#include <QString>

#include <functional>

struct sqlite3;

// The settings every connection the program opens on a data file runs with,
// in one place so that no opener can leave one out.
//
// - Commits are durable: `synchronous` EXTRA on the rollback journal. Under
//   FULL the journal's removal, the step that makes a commit final, is not
//   synced, so a power cut just after "saved" can leave the journal hot and
//   the next open rolls the commit back. The rollback journal stays (no
//   WAL): WAL needs shared memory that network shares do not give.
// - Defensive mode: no statement can write the file's schema or pages
//   behind SQLite's back.
// - The file's schema is not trusted: functions and virtual tables used
//   from its triggers, views and table definitions run only when they are
//   harmless.
namespace connectionsetup {

constexpr int synchronousExtra = 3;

// Opens `path` with the SQLite open `flags` and applies the settings. On a
// failure `*db` may hold the half-opened connection: the caller reads its
// error and closes it. `beforeSettings` runs on the connection first: the
// settings read the file's schema, so a wait for another workstation's lock
// is set up there.
Status open(const QString& path, int flags, sqlite3** db,
            const std::function<void(sqlite3*)>& beforeSettings = {});

// Applies the settings to a connection just opened, before its first
// statement on the file.
Status apply(sqlite3* db);

struct Settings {
    int synchronous = -1;
    bool defensive = false;
    bool trustedSchema = true;
    QString journalMode;
};

// The settings a connection runs with now.
Result<Settings> read(sqlite3* db);

// Tests: called with every connection `open` has set up, until cleared.
void observeForTests(std::function<void(sqlite3*)> observer);

} // namespace connectionsetup
