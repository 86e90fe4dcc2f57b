#include "ui/widgets/printfailure.h"

#include "ui/widgets/snackbar.h"

namespace printfailure {

namespace {

// The failures whose detail is the printer's name.
bool namesPrinter(const Failure& f)
{
    return f.key == QLatin1String("printerNotInstalled") || f.key == QLatin1String("printerNotAccepting")
        || f.key == QLatin1String("printServiceDown");
}

} // namespace

QString text(const Failure& failure)
{
    QString s = failure.userText();
    if (namesPrinter(failure))
        s += QLatin1Char(' ') + failure.detail;
    return s;
}

void showVoucherFailure(QWidget* context, const Status& printed)
{
    if (!printed)
        snackbar::showError(context, text(printed.failure()));
}

} // namespace printfailure
