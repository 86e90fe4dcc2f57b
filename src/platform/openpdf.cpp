#include "platform/openpdf.h"

#include <QDesktopServices>
#include <QUrl>

namespace openpdf {

void openPdfFromAppDirectory(const QString& path)
{
    // The answer is of no use to the caller: a document that cannot be
    // shown is still in the documents folder.
    (void)QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace openpdf
