#include "ui/shell/frirsrtscreen.h"

#include "base/prefs.h"

#include <QDir>

namespace frirsrtscreen {

std::optional<QString> getpathFromPrefs()
{
    return prefs::text(QStringLiteral("datapath"));
}

Status savepathInPrefs(const QString& key, const QString& text)
{
    prefs::setText(key, text);
    return prefs::save();
}

QString secondPathOf(const QString& path)
{
    // Every occurrence goes, with the separator in front of it, and the
    // name must match in letter case.
    QString second = QDir::toNativeSeparators(path);
    second.remove(QDir::separator() + QStringLiteral("belvoqpos.Belvoq"), Qt::CaseSensitive);
    return second;
}

Status storeChosenPath(const QString& path)
{
    const QString native = QDir::toNativeSeparators(path);
    if (Status s = savepathInPrefs(QStringLiteral("datapath"), native); !s)
        return s;
    return savepathInPrefs(QStringLiteral("datapath2"), secondPathOf(native));
}

} // namespace frirsrtscreen
