/*
 * Passes the message and its context unchanged to the shared error bar.
 */
#include "ui/shell/snackbarextension.h"

#include "ui/widgets/snackbar.h"

void SnackBarExtension::sshowSnackBarrr(QWidget* context, const QString& message)
{
    snackbar::showError(context, message);
}
