#pragma once

#include "base/arabicwords.h"
#include "base/result.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class SqlDb;

// The settings that hold for the whole shop: row 1 of `iadadat` (identity,
// currency, decimal places, tax identifiers, images, option switches) and row
// 1 of `notif` (the three alert switches of the home screen), read and saved
// together through one object.
namespace settings {

// One option switch of `iadadat`: its column and the value a new row gets.
struct SwitchColumn {
    QString column;
    int defaultValue = 0;
    // Whether the settings save writes it; `ison21` is kept as it is.
    bool saved = true;
};

// Every switch column of `iadadat` in declared order (`ison26`, added to
// older files at start, last).
const QList<SwitchColumn>& switchColumns();

// The three alert switches of `notif`.
const QStringList& alertColumns();

struct ShopSettings {
    // `iadadat`. Text columns that hold no value are none.
    std::optional<QString> blad;
    QString omla;
    std::optional<QString> omlapart;
    int numpart = 2;
    std::optional<QString> Storename;
    std::optional<QString> address;
    std::optional<QString> phone;
    // The tax identifiers (NIF, RC, AI, NIS) as text. Files made before
    // they were kept as text hold whole numbers, read back as their digits;
    // new files keep leading zeros.
    std::optional<QString> nd;
    std::optional<QString> nst;
    std::optional<QString> nai;
    std::optional<QString> ntihsa;
    // Base64 text of the logo and of the stamp; none when there is no image.
    std::optional<QString> store_image;
    std::optional<QString> signator;
    std::optional<QString> sizelogo;
    // Stored value of each switch column the row has; on when it is 1.
    QMap<QString, qint64> switches;

    // `notif`, on when the column holds 1.
    bool isnotif1 = false;
    bool isnotif2 = false;
    bool isnotif3 = false;

    bool isOn(const QString& column) const { return switches.value(column) == 1; }
    void setOn(const QString& column, bool on) { switches.insert(column, on ? 1 : 0); }

    // The currency names for amounts in words.
    arabicwords::Unit currencyUnit() const;
    arabicwords::Unit currencySubunit() const;
};

// Reads both rows. A missing row is a failure.
Result<ShopSettings> load(SqlDb& db);

// Writes both rows in one unit of work: every column of `iadadat` the
// settings screen edits (switches as 1 or 0, the tax identifiers as text)
// and the three alert switches. When either row is missing nothing is
// written and the save fails.
Status save(SqlDb& db, const ShopSettings& s);

} // namespace settings
