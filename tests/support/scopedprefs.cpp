/*
 * Switches the process-wide preferences file on construction and back on destruction, so nested
 * objects unwind in order.
 */
#include "support/scopedprefs.h"

#include "base/prefs.h"

#include <QFile>

namespace support {

ScopedPreferences::ScopedPreferences()
    : m_previous(prefs::filePath())
{
    prefs::useFile(path());
}

ScopedPreferences::~ScopedPreferences()
{
    prefs::useFile(m_previous);
}

QString ScopedPreferences::path() const
{
    return m_dir.filePath(QStringLiteral("preferences.ini"));
}

QByteArray ScopedPreferences::bytes() const
{
    // Pending changes must reach the file before it is read back.
    prefs::flush();
    QFile f(path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace support
