/*
 * Hands the file to the run's launcher as a file URL and turns a refused launch into a failure
 * that carries the path.
 */
#include "platform/openpdf.h"

#include "base/bidi.h"
#include "platform/urllauncher.h"

#include <QDir>
#include <QUrl>

namespace openpdf {

Status openPdfFromAppDirectory(const QString& path)
{
    if (urllauncher::current().launch(QUrl::fromLocalFile(path)))
        return {};
    return Failure::ofKeyAbout(QStringLiteral("documentNotOpened"), bidi::ltr(QDir::toNativeSeparators(path)),
                               QStringLiteral("no program opened ") + path);
}

} // namespace openpdf
