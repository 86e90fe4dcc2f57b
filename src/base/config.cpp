/*
 * Reads KEY=value lines into one process-wide map and answers look-ups from it. load() takes the
 * first existing path of searchPaths() and hands it to loadFrom(), which replaces the shared state
 * only after a successful read. The getters never load anything themselves: before a load they
 * give their fallbacks.
 */
#include "base/config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>

namespace config {
namespace {

struct State {
    QStringList searchOverride;
    QHash<QString, QString> values;
    QString loadedFrom;
};

// Built on first use, so it does not depend on the order in which other static objects are set up.
State& state()
{
    static State s;
    return s;
}

QString unquoted(const QString& v)
{
    // The length test keeps a lone quote from counting as both ends. Only one matching pair is
    // removed; a text with differing quotes stays whole.
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

} // namespace

QStringList searchPaths()
{
    if (!state().searchOverride.isEmpty())
        return state().searchOverride;
    const QString userDir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(".env")),
        QDir(userDir).filePath(QStringLiteral("belvoqpos/.env"))};
}

void setSearchPaths(const QStringList& files)
{
    state().searchOverride = files;
}

Status load()
{
    const QStringList files = searchPaths();
    for (const QString& file : files) {
        // The first file that exists decides: if it cannot be read or holds no values, the next
        // path is not tried.
        if (QFile::exists(file))
            return loadFrom(file);
    }
    return Failure::ofKey(QStringLiteral("configMissing"), QStringLiteral("no .env in: ") + files.join(QStringLiteral(", ")));
}

Status loadFrom(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return Failure::ofKey(QStringLiteral("configMissing"), file + QStringLiteral(": ") + f.errorString());
    QHash<QString, QString> values;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines without "=" and lines with nothing before it.
        if (eq <= 0)
            continue;
        // The split is at the first "=", so "A=b=c" stores "b=c" under A. A repeated key keeps its
        // last value.
        values.insert(line.left(eq).trimmed(), unquoted(line.mid(eq + 1).trimmed()));
    }
    if (values.isEmpty())
        return Failure::ofKey(QStringLiteral("configEmpty"), file);
    // Reached only with at least one value, so a failed read leaves the earlier values and path in
    // place.
    state().values = values;
    state().loadedFrom = file;
    return {};
}

QString loadedFrom()
{
    return state().loadedFrom;
}

QString value(const QString& key, const QString& fallback)
{
    // A key written as "KEY=" is present, so it gives an empty text and not the fallback.
    return state().values.value(key, fallback);
}

QString baseUrl()
{
    return value(QStringLiteral("BASE_URL"), QStringLiteral("default_url"));
}

QString apiKey()
{
    return value(QStringLiteral("API_KEY"), QStringLiteral("default_key"));
}

QString usersCipherKey()
{
    return value(QStringLiteral("USERS_CIPHER_KEY"));
}

} // namespace config
