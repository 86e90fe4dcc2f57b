/*
 * Redirects HOME and XDG_CONFIG_HOME into a temporary folder on construction and puts the earlier
 * values back on destruction.
 */
#include "support/documentsfolder.h"

#include <QDir>

namespace support {

DocumentsFolder::DocumentsFolder()
    : m_home(qgetenv("HOME"))
    , m_config(qgetenv("XDG_CONFIG_HOME"))
{
    qputenv("HOME", m_dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    QDir().mkpath(path());
}

DocumentsFolder::~DocumentsFolder()
{
    qputenv("HOME", m_home);
    // An empty saved value is removed again, so unset stays unset.
    if (m_config.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_config);
}

QString DocumentsFolder::path() const
{
    return m_dir.filePath(QStringLiteral("Documents"));
}

} // namespace support
