/*
 * Builds the message for a failed print and puts it in the error bar, either for a result passed
 * in or for failures the job follower reports later. Both ways go through text(), so the same
 * failure reads the same in each.
 */
#include "ui/widgets/printfailure.h"

#include "ui/widgets/snackbar.h"
#include "platform/printing/jobfollower.h"

#include <QApplication>

#include <QStringList>

namespace printfailure {

namespace {

// The failures whose detail is the printer's name.
bool namesPrinter(const Failure& f)
{
    // Only for these keys is the detail added to the message. A new failure that carries the
    // printer's name there has to be listed, or the name is left out.
    static const QStringList keys{QStringLiteral("printerNotInstalled"), QStringLiteral("printerNotAccepting"),
                                  QStringLiteral("printServiceDown"),    QStringLiteral("printRefused"),
                                  QStringLiteral("printerPaused"),       QStringLiteral("printerRefusesPageSize"),
                                  QStringLiteral("printNotOut"),         QStringLiteral("labelsWaitPaused"),
                                  QStringLiteral("labelsAlreadyWait")};
    return keys.contains(f.key);
}

} // namespace

QString text(const Failure& failure)
{
    QString s = failure.userText();
    if (namesPrinter(failure))
        s += QLatin1Char(' ') + failure.detail;
    return s;
}

void tellJobsNotPrinting(QWidget* window)
{
    // The window is the connection's context, so the connection ends with it. Each call adds
    // another connection: a second call for one window would show each failure twice.
    QObject::connect(&printqueue::JobFollower::instance(), &printqueue::JobFollower::notPrinting, window,
                     [window](const Failure& failure) {
                         // The window the cashier works in, a dialog or the main one.
                         QWidget* active = QApplication::activeWindow();
                         snackbar::showError(active ? active : window, text(failure));
                     });
}

void showVoucherFailure(QWidget* context, const Status& printed)
{
    // A print that succeeded shows nothing.
    if (!printed)
        snackbar::showError(context, text(printed.failure()));
}

} // namespace printfailure
