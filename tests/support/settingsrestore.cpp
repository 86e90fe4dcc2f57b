/*
 * Takes a snapshot of process-wide settings as a test starts and writes it back as the test ends.
 * One Taken object carries the values between the two calls, and each start overwrites what the
 * last one left. The end needs a start before it, and puts values back in an order that lets later
 * steps settle what earlier ones may disturb.
 */
#include "support/settingsrestore.h"

#include "base/pos.h"
#include "base/prefs.h"
#include "base/texts/language.h"
#include "domain/account/permissions.h"
#include "ui/shell/languageswitch.h"

#include <QApplication>
#include <QFile>
#include <QLocale>

#include <optional>
#include <vector>

namespace support {

struct SettingsRestore::Taken {
    qint64 iduser = 0;
    QString nameuser;
    int typeuser = 0;
    int islogin = 0;
    bool isnavigated = false;
    std::vector<bool> flags;
    int decimalplaces = 2;
    QString language;
    QLocale locale;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QString prefsPath;
    // The file's bytes; none when there was no file.
    std::optional<QByteArray> prefsBytes;
};

SettingsRestore::SettingsRestore()
    : m_taken(new Taken)
{
}

SettingsRestore::~SettingsRestore()
{
    delete m_taken;
}

void SettingsRestore::OnTestStart(const ::testing::TestInfo&)
{
    Taken& t = *m_taken;
    t.iduser = pos::iduser;
    t.nameuser = pos::nameuser;
    t.typeuser = pos::typeuser;
    t.islogin = pos::islogin;
    t.isnavigated = pos::isnavigated;
    // The same Taken serves test after test, so the flags of the one before must go first; the
    // list's order ties each value to its column.
    t.flags.clear();
    for (const account::FlagColumn& c : account::flagColumns())
        t.flags.push_back(*c.flag);
    t.decimalplaces = pos::decimalplaces;
    t.language = texts::localeName();
    t.locale = QLocale();
    t.direction = QApplication::layoutDirection();
    // Brings the file up to date before its bytes are read below.
    prefs::flush();
    t.prefsPath = prefs::filePath();
    QFile file(t.prefsPath);
    t.prefsBytes = file.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(file.readAll()) : std::nullopt;
}

void SettingsRestore::OnTestEnd(const ::testing::TestInfo&)
{
    const Taken& t = *m_taken;
    pos::iduser = t.iduser;
    pos::nameuser = t.nameuser;
    pos::typeuser = t.typeuser;
    pos::islogin = t.islogin;
    pos::isnavigated = t.isnavigated;
    const QList<account::FlagColumn>& columns = account::flagColumns();
    for (qsizetype i = 0; i < columns.size() && size_t(i) < t.flags.size(); ++i)
        *columns[i].flag = t.flags[size_t(i)];
    pos::decimalplaces = t.decimalplaces;
    // Runs before the locale and direction are set, so that their exact earlier values win over
    // whatever the switch chooses.
    if (texts::localeName() != t.language)
        languageswitch::apply(texts::Locale::fromName(t.language));
    QLocale::setDefault(t.locale);
    QApplication::setLayoutDirection(t.direction);

    // The store writes what it holds first, then takes the file again as it
    // was, read afresh at its next use.
    prefs::useFile(t.prefsPath);
    QFile file(t.prefsPath);
    if (!t.prefsBytes) {
        file.remove();
    } else if (!file.open(QIODevice::ReadOnly) || file.readAll() != *t.prefsBytes) {
        // Closed first because a QFile already open for reading refuses a second open. Bytes that
        // match are not written again.
        file.close();
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(*t.prefsBytes);
    }
}

} // namespace support
