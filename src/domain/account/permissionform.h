#pragma once

#include "base/result.h"

#include <QHash>
#include <QList>
#include <QString>

class SqlDb;

// What the permissions dialog shows and saves, apart from its widgets: the
// nine categories with their entries, each entry bound to one column of
// `salhyat`, and the values of one user's row while the dialog is open.
namespace account {

struct PermissionEntry {
    QString key;
    QString label;
    QString column;
};

struct PermissionCategory {
    QString key;
    QString label;
    QString mainColumn;
    QString mainLabel;                // the label of its `main` entry
    QList<PermissionEntry> entries;   // in grid order, without `main`
};

// The nine categories in the order of the dialog's list. Between them they
// name every column of savedColumns(); the expenses and reports categories
// show their main column once more as their only entry.
const QList<PermissionCategory>& permissionCategories();
const PermissionCategory* permissionCategory(const QString& key);

class PermissionForm {
public:
    // Every value off.
    PermissionForm();

    // The values of a user's first permission row; a user without a row
    // keeps every value off. Fails when the row cannot be read.
    static Result<PermissionForm> load(SqlDb& db, qint64 userId);

    bool value(const QString& column) const { return m_values.value(column, false); }

    // Off for a key outside the category table.
    bool mainValue(const QString& category) const;
    // Off for a pair that the entry table does not list.
    bool subValue(const QString& category, const QString& entry) const;

    // On sets the main value only; off also turns every entry of the
    // category off.
    void setMain(const QString& category, bool on);
    // A pair that the entry table does not list changes nothing.
    void setSub(const QString& category, const QString& entry, bool on);

    // One value per column of savedColumns(), in its order.
    QList<bool> values() const;

    // Writes every value (account::Updatesalahyat); fails when the user no
    // longer exists.
    Status save(SqlDb& db, qint64 userId) const;

private:
    QHash<QString, bool> m_values;
};

} // namespace account
