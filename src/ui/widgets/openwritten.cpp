/*
 * Sends a written path on to the viewer and turns a failure into one log line and one message: the
 * caller's technical text when the failure has neither key nor text, else the failure's own.
 */
#include "ui/widgets/openwritten.h"

#include "ui/widgets/documentopen.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>

namespace openwritten {

bool open(QWidget* context, const Result<QString>& written, const QString& what, const QString& technical)
{
    if (!written) {
        const Failure& f = written.failure();
        qWarning().noquote() << what << QStringLiteral("not written:") << f.key << f.text << f.detail;
        const bool forTheUser = !f.key.isEmpty() || !f.text.isEmpty();
        snackbar::showError(context, forTheUser || technical.isEmpty() ? f.userText() : technical);
        return false;
    }
    documentopen::openWritten(context, written.value());
    return true;
}

} // namespace openwritten
