/*
 * Carries the settings page's switches between the two database rows and the page. A fixed table
 * ties each switch key to a column; load walks it to fill the form's switch map, and save walks it
 * again to put the map back into a copy of the loaded values before both rows are written. Two
 * message functions and an image-to-text helper serve the page around a save.
 */
#include "domain/settings/settingsform.h"

#include "base/prefs.h"

#include <QFile>

namespace settings {

const QList<SwitchKey>& switchKeys()
{
    // Built once, on the first call, and not changed afterwards, so the element pointers that
    // switchKey hands out stay valid.
    static const QList<SwitchKey> keys = [] {
        QList<SwitchKey> k;
        const auto shop = [&k](const char* key, const char* column) {
            k.append({QString::fromLatin1(key), SwitchRow::Shop, QString::fromLatin1(column)});
        };
        const auto alert = [&k](const char* key, const char* column) {
            k.append({QString::fromLatin1(key), SwitchRow::Alert, QString::fromLatin1(column)});
        };
        shop("ison", "ison");
        for (const char* n : {"ison2", "ison3", "ison4", "ison5", "ison6", "ison7", "ison8", "ison9", "ison11",
                              "ison12", "ison13", "ison14", "ison15", "ison17", "ison19"})
            shop(n, n);
        alert("ison21", "isnotif1");
        alert("ison22", "isnotif2");
        alert("ison23", "isnotif3");
        shop("ison24", "ison24");
        // Key and column differ here, so code that needs the stored value has to go through the
        // column and not the key.
        shop("ison25", "ison32");
        shop("ison26", "ison26");
        shop("ison33", "ison33");
        shop("ison34", "ison34");
        shop("ison35", "ison35");
        return k;
    }();
    return keys;
}

const SwitchKey* switchKey(const QString& key)
{
    for (const SwitchKey& k : switchKeys())
        if (k.key == key)
            return &k;
    return nullptr;
}

namespace {

// Gives a reference into the caller's struct, so load reads through it and save assigns through
// it. Any column other than the first two lands on isnotif3, so pass it Alert columns alone.
bool& alertField(ShopSettings& s, const QString& column)
{
    if (column == QLatin1String("isnotif1"))
        return s.isnotif1;
    if (column == QLatin1String("isnotif2"))
        return s.isnotif2;
    return s.isnotif3;
}

} // namespace

Result<SettingsForm> SettingsForm::load(SqlDb& db)
{
    auto loaded = settings::load(db);
    if (!loaded)
        return loaded.failure();
    SettingsForm form;
    form.values = loaded.value();
    // Only a missing value gets the default; an empty text that was stored stays empty.
    if (!form.values.blad)
        form.values.blad = QStringLiteral("Algeria");
    if (!form.values.sizelogo)
        form.values.sizelogo = QStringLiteral("صغير");
    for (const SwitchKey& k : switchKeys()) {
        const bool on = k.row == SwitchRow::Shop ? form.values.isOn(k.column) : alertField(form.values, k.column);
        form.m_switches.insert(k.key, on);
    }
    return form;
}

void SettingsForm::setSwitch(const QString& key, bool on)
{
    // Unknown keys are dropped, so the map keeps exactly the keys of the table.
    if (switchKey(key))
        m_switches.insert(key, on);
}

Status SettingsForm::save(SqlDb& db, int startPage) const
{
    prefs::setInteger(QStringLiteral("initalpage"), startPage);
    prefs::flush();

    // Starts from the loaded values, so a switch column without a key keeps its entry: ison16
    // loaded as 1 is written as 1.
    ShopSettings s = values;
    for (const SwitchKey& k : switchKeys()) {
        if (k.row == SwitchRow::Shop)
            s.setOn(k.column, switchOn(k.key));
        else
            alertField(s, k.column) = switchOn(k.key);
    }
    return settings::save(db, s);
}

std::optional<QString> convertImageToString(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.exists() || file.size() <= 0 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // QFile::readAll gives an empty array when reading fails, so this also catches an error after
    // a successful open.
    if (bytes.isEmpty())
        return std::nullopt;
    return QString::fromLatin1(bytes.toBase64());
}

QString savedMessage(const QString& languageCode)
{
    if (languageCode == QLatin1String("ar"))
        return QStringLiteral("تم حفظ الإعدادات بنجاح");
    if (languageCode == QLatin1String("en"))
        return QStringLiteral("Settings saved successfully");
    return QStringLiteral("Paramètres enregistrés avec succès");
}

QString saveFailedMessage(const QString& languageCode)
{
    if (languageCode == QLatin1String("ar"))
        return QStringLiteral("حدث خطأ أثناء حفظ الإعدادات");
    if (languageCode == QLatin1String("en"))
        return QStringLiteral("Error saving settings");
    return QStringLiteral("Erreur lors de l'enregistrement");
}

} // namespace settings
