/*
 * Turns starting at sign-in on and off by writing, removing and reading back one desktop entry.
 * Writing and reading mirror each other: execLine() quotes the program's path and then escapes the
 * result as an entry value, and programOf() undoes the two steps in reverse, so a change on one
 * side needs its counterpart on the other. The entry's name and folder live in two process-wide
 * strings, which entryPath() joins for reading and writing alike.
 */
#include "platform/autostartmanager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Hands out a reference, so initialize() can fill the string that appName() later reads.
QString& keptName()
{
    static QString name;
    return name;
}

// Empty means that no folder was chosen, and folder() then falls back to the user's own.
QString& chosenFolder()
{
    static QString path;
    return path;
}

// A string value of a desktop entry: backslashes and control characters
// escaped, as the format reads them back.
QString escapeValue(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    // desktopEntryKeys() trims each value, so a leading blank must go out as \s or it would be
    // lost on reading. Blanks further in need no escape.
    if (out.startsWith(QLatin1Char(' ')))
        out.replace(0, 1, QStringLiteral("\\s"));
    return out;
}

// Takes the text in one pass, so an escaped backslash never joins the letter behind it: \\n comes
// back as a backslash and an n, not as a line feed. A lone backslash at the end is kept, and an
// unknown escape loses only its backslash.
QString unescapeValue(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text.at(++i);
        switch (next.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        default: out += next;
        }
    }
    return out;
}

// The keys of the "[Desktop Entry]" group of an entry's text.
QHash<QString, QString> desktopEntryKeys(const QString& text)
{
    QHash<QString, QString> keys;
    bool inGroup = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Another group's header switches collecting off, so an Exec line in a later group
            // cannot replace the entry's own.
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inGroup || eq <= 0)
            continue;
        // Only the first "=" splits the line, so a value may hold more of them. A key that is
        // repeated keeps its last value.
        keys.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return keys;
}

// Canonical paths see through symbolic links but are empty for a file that does not exist. In that
// case the two are compared as cleaned text.
bool samePath(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

Failure notChanged(const QString& detail)
{
    qWarning() << "autostart:" << detail;
    return Failure::ofKey(QStringLiteral("autostartNotChanged"), detail);
}

} // namespace

void AutoStartManager::initialize()
{
    // Once a name is kept, a later change of the application's name no longer moves the entry. An
    // empty name is not kept, so the next call tries again.
    if (keptName().isEmpty())
        keptName() = QCoreApplication::applicationName();
}

QString AutoStartManager::appName()
{
    return keptName();
}

QString AutoStartManager::folder()
{
    if (!chosenFolder().isEmpty())
        return chosenFolder();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

void AutoStartManager::useFolder(const QString& path)
{
    chosenFolder() = path;
}

QString AutoStartManager::entryPath()
{
    // Makes sure a name is kept even when nobody called initialize() before.
    initialize();
    return QDir(folder()).filePath(appName() + QStringLiteral(".desktop"));
}

QString AutoStartManager::execLine(const QString& program)
{
    // Inside double quotes the characters " ` $ and \ take a backslash, and a
    // literal % is written twice.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
        if (c == QLatin1Char('%'))
            quoted += c;
    }
    quoted += QLatin1Char('"');
    // The quoting comes first and the value escape second, so a backslash added above is doubled
    // here: /a$b becomes "/a\$b" and then "/a\\$b".
    return escapeValue(quoted);
}

QString AutoStartManager::programOf(const QString& execLine)
{
    // The value escape was put on last and so comes off first; the loop below then sees only the
    // quoting of the command line.
    const QString line = unescapeValue(execLine);
    qsizetype i = 0;
    while (i < line.size() && line.at(i).isSpace())
        ++i;
    QString program;
    if (i < line.size() && line.at(i) == QLatin1Char('"')) {
        ++i;
        bool closed = false;
        for (; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (c == QLatin1Char('\\') && i + 1 < line.size()) {
                program += line.at(++i);
            } else if (c == QLatin1Char('"')) {
                closed = true;
                break;
            } else {
                program += c;
            }
        }
        // An open quote leaves the end of the path unknown, so the line names no program.
        if (!closed)
            return {};
    } else {
        while (i < line.size() && !line.at(i).isSpace())
            program += line.at(i++);
    }
    return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

bool AutoStartManager::isAutoStartEnabled()
{
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QHash<QString, QString> keys = desktopEntryKeys(QString::fromUtf8(file.readAll()));
    // A missing key gives an empty string, which matches neither word, so an entry without these
    // keys counts as on.
    if (keys.value(QStringLiteral("Hidden")) == QLatin1String("true")
        || keys.value(QStringLiteral("X-GNOME-Autostart-enabled")) == QLatin1String("false"))
        return false;
    const QString program = programOf(keys.value(QStringLiteral("Exec")));
    return !program.isEmpty() && samePath(program, QCoreApplication::applicationFilePath());
}

Status AutoStartManager::setAutoStart(bool on)
{
    const QString path = entryPath();
    if (!on) {
        if (!QFileInfo::exists(path))
            return {};
        QFile file(path);
        if (!file.remove())
            return notChanged(QStringLiteral("cannot remove %1: %2").arg(path, file.errorString()));
        return {};
    }
    if (!QDir().mkpath(folder()))
        return notChanged(QStringLiteral("cannot create the folder %1").arg(folder()));
    // The text goes to a temporary file that commit() renames over the entry, so a failed write
    // leaves the older entry whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return notChanged(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    // Both values go into one arg() call, which does not search inserted text for markers. With
    // two chained calls, a %2 in the name would be taken for the place of the Exec value.
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(escapeValue(appName()), execLine(QCoreApplication::applicationFilePath()));
    // The result needs no check here, because commit() fails after a failed write.
    file.write(text.toUtf8());
    if (!file.commit())
        return notChanged(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return {};
}
