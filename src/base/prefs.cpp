/*
 * Keeps one QSettings store in INI format and reads and writes typed values through it. Access
 * goes through settings(), which opens the store on first use, so callers need no set-up call.
 * Typed reads pass through raw(), which gives none for an absent key; the forms ending in Or turn
 * that into the fallback. The path and the open store are function statics shared by all these
 * functions, with no lock around them.
 */
#include "base/prefs.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace prefs {
namespace {

QString& currentPath()
{
    static QString path;
    return path;
}

std::unique_ptr<QSettings>& store()
{
    static std::unique_ptr<QSettings> settings;
    return settings;
}

QSettings& settings()
{
    auto& s = store();
    if (!s) {
        // The default path is worked out only when none is set, so a path given to useFile() is
        // kept.
        if (currentPath().isEmpty()) {
            const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                + QStringLiteral("/belvoqpos");
            currentPath() = QDir(dir).filePath(QStringLiteral("preferences.ini"));
        }
        QDir().mkpath(QFileInfo(currentPath()).absolutePath());
        s = std::make_unique<QSettings>(currentPath(), QSettings::IniFormat);
    }
    return *s;
}

std::optional<QVariant> raw(const QString& key)
{
    QSettings& s = settings();
    if (!s.contains(key))
        return std::nullopt;
    return s.value(key);
}

} // namespace

QString filePath()
{
    // Called for its side effect: before the first access the path is still empty, and opening the
    // store fills it in.
    settings();
    return currentPath();
}

// Pending changes go to the old file before the store is dropped. The new file is opened at the
// next access, and an empty path brings back the default one.
void useFile(const QString& path)
{
    if (store())
        store()->sync();
    store().reset();
    currentPath() = path;
}

bool contains(const QString& key)
{
    return settings().contains(key);
}

void remove(const QString& key)
{
    settings().remove(key);
}

std::optional<QString> text(const QString& key)
{
    auto v = raw(key);
    if (!v)
        return std::nullopt;
    return v->toString();
}

std::optional<qint64> integer(const QString& key)
{
    auto v = raw(key);
    if (!v)
        return std::nullopt;
    bool ok = false;
    const qint64 n = v->toLongLong(&ok);
    // A stored text that is no whole number, such as "abc", gives none just as an absent key does,
    // so integerOr() covers both with its fallback.
    if (!ok)
        return std::nullopt;
    return n;
}

std::optional<double> real(const QString& key)
{
    auto v = raw(key);
    if (!v)
        return std::nullopt;
    bool ok = false;
    const double d = v->toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

std::optional<bool> boolean(const QString& key)
{
    auto v = raw(key);
    if (!v)
        return std::nullopt;
    // Compared as text because an INI file gives values back as strings: " TRUE " and "1" are
    // true, while "yes" gives none rather than false.
    const QString s = v->toString().trimmed().toLower();
    if (s == QLatin1String("true") || s == QLatin1String("1"))
        return true;
    if (s == QLatin1String("false") || s == QLatin1String("0"))
        return false;
    return std::nullopt;
}

QString textOr(const QString& key, const QString& fallback)
{
    return text(key).value_or(fallback);
}

qint64 integerOr(const QString& key, qint64 fallback)
{
    return integer(key).value_or(fallback);
}

double realOr(const QString& key, double fallback)
{
    return real(key).value_or(fallback);
}

bool booleanOr(const QString& key, bool fallback)
{
    return boolean(key).value_or(fallback);
}

void setText(const QString& key, const QString& value)
{
    settings().setValue(key, value);
}

void setInteger(const QString& key, qint64 value)
{
    settings().setValue(key, value);
}

void setReal(const QString& key, double value)
{
    settings().setValue(key, value);
}

void setBoolean(const QString& key, bool value)
{
    settings().setValue(key, value);
}

void flush()
{
    settings().sync();
}

Status save()
{
    QSettings& s = settings();
    // Changes are held in memory until a sync, so the status can tell of a failed write only after
    // it.
    s.sync();
    if (s.status() != QSettings::NoError)
        return Failure::ofKey(QStringLiteral("preferencesNotWritten"), currentPath());
    return {};
}

} // namespace prefs
