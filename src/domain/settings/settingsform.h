#pragma once

#include "base/result.h"
#include "domain/settings/shopsettings.h"

#include <QList>
#include <QMap>
#include <QString>

class SqlDb;

// What the settings page holds between its load and its save, apart from
// its widgets: the shop's two settings rows and the page's switch table,
// whose keys are not all column names.
namespace settings {

enum class SwitchRow {
    Shop,   // a column of `iadadat` row 1
    Alert,  // a column of `notif` row 1
};

struct SwitchKey {
    QString key;
    SwitchRow row;
    QString column;
};

// The 25 keys of the switch table and the column each holds. Most name their
// own column of `iadadat`; `ison21` to `ison23` hold the alert switches of
// `notif`, and `ison25` holds `iadadat.ison32`. The page neither shows nor
// writes `iadadat.ison21`, and the switches without a control (`ison16`,
// `ison18`, `ison20`) go back as they were loaded.
const QList<SwitchKey>& switchKeys();
const SwitchKey* switchKey(const QString& key);

class SettingsForm {
public:
    // Reads both rows; a row that holds no country or logo size gets
    // "Algeria" and "صغير", which the next save writes.
    static Result<SettingsForm> load(SqlDb& db);

    // The fields of the page, written by the page before it saves.
    ShopSettings values;

    // On exactly when the column it holds was 1; off for an unknown key.
    bool switchOn(const QString& key) const { return m_switches.value(key, false); }
    void setSwitch(const QString& key, bool on);

    // Stores the start page's position (preference `initalpage`) first, so
    // that it stays even when the rows cannot be written, then both rows in
    // one unit of work, each switch as 1 or 0.
    Status save(SqlDb& db, int startPage) const;

private:
    QMap<QString, bool> m_switches;
};

// The standard Base64 text of every byte of the file; none when the file is
// missing, empty or cannot be read.
std::optional<QString> convertImageToString(const QString& path);

// The messages of a save, in the page's language ("ar", "en", any other
// code French).
QString savedMessage(const QString& languageCode);
QString saveFailedMessage(const QString& languageCode);

} // namespace settings
