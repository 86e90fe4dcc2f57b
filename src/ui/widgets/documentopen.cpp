/*
 * Hands a path to the platform's PDF opener; on failure the technical detail goes to the log and
 * the failure's user text to the screen.
 */
#include "ui/widgets/documentopen.h"

#include "platform/openpdf.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>

namespace documentopen {

void openWritten(QWidget* context, const QString& path)
{
    const Status opened = openpdf::openPdfFromAppDirectory(path);
    if (opened)
        return;
    qWarning().noquote() << "document:" << opened.failure().detail;
    snackbar::showError(context, opened.failure().userText());
}

} // namespace documentopen
