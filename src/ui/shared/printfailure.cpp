/*
 * Recognises a missing printer by the failure's key; that case alone adds the detail to the
 * message, and alone brings a voucher failure to the snackbar.
 */
#include "ui/shared/printfailure.h"

#include "ui/shared/snackbar.h"

namespace printfailure {

namespace {

bool notInstalled(const Failure& f)
{
    return f.key == QLatin1String("printerNotInstalled");
}

} // namespace

QString text(const Failure& failure)
{
    QString s = failure.userText();
    if (notInstalled(failure))
        s += QLatin1Char(' ') + failure.detail;
    return s;
}

void showVoucherFailure(QWidget* context, const Status& printed)
{
    if (!printed && notInstalled(printed.failure()))
        snackbar::showError(context, text(printed.failure()));
}

} // namespace printfailure
