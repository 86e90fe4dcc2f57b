#include "base/assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace assets {

QString path(const QString& name)
{
    QStringList roots;
    if (QCoreApplication::instance())
        roots << QCoreApplication::applicationDirPath();
#ifdef POS_BUILD_TREE
    roots << QStringLiteral(POS_BUILD_TREE);
#endif
    for (const QString& root : roots) {
        const QString candidate = QDir(root).filePath(name);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

} // namespace assets
