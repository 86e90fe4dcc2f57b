/*
 * Opens a PDF that was just written or, when writing failed, logs the detail and shows the user's
 * text; the returned value says only whether there was a file to open.
 */
#include "ui/shared/openwritten.h"

#include "platform/openpdf.h"
#include "ui/shared/snackbar.h"

#include <QDebug>

namespace openwritten {

bool open(QWidget* context, const Result<QString>& written, const QString& what)
{
    if (!written) {
        qWarning().noquote() << what << QStringLiteral("not written:") << written.failure().detail;
        snackbar::showError(context, written.failure().userText());
        return false;
    }
    openpdf::openPdfFromAppDirectory(written.value());
    return true;
}

} // namespace openwritten
