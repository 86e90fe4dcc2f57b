/*
 * Looks an asset up in an ordered list of folders, where the first folder holding the file wins. A
 * list given to setRoots replaces the default folders completely.
 */
#include "base/assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace assets {
namespace {

QStringList& overrideRoots()
{
    static QStringList roots;
    return roots;
}

} // namespace

QStringList roots()
{
    if (!overrideRoots().isEmpty())
        return overrideRoots();
    return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets")),
        QStringLiteral(POS_BUILD_ASSET_DIR), QStringLiteral(POS_SOURCE_ASSET_DIR)};
}

void setRoots(const QStringList& folders)
{
    overrideRoots() = folders;
}

QString path(const QString& name)
{
    QString relative = QDir::cleanPath(name);
    if (relative.startsWith(QLatin1String("assets/")))
        relative.remove(0, 7);
    // cleanPath has folded the inner "..", so a path that leaves the folder starts with it:
    // "a/../../b" is "../b" here.
    if (relative.isEmpty() || relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative))
        return {};
    for (const QString& root : roots()) {
        const QString file = QDir(root).filePath(relative);
        if (QFileInfo(file).isFile())
            return file;
    }
    return {};
}

} // namespace assets
