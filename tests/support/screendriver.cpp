/*
 * Finds where simulated keys and taps must go, and reads what the interface shows in return. An
 * open modal dialog takes precedence over the window.
 */
#include "support/screendriver.h"

#include "support/modal.h"

#include <QApplication>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace support {

QWidget* keyTarget(QWidget* window)
{
    if (QWidget* dialog = QApplication::activeModalWidget())
        return dialog->focusWidget() ? dialog->focusWidget() : dialog;
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    return QApplication::focusWidget() ? QApplication::focusWidget() : window;
}

QString noteOf(const std::function<void()>& act, const std::function<void()>& answer)
{
    QString text;
    bool answered = false;
    // The watch is set before act runs, because act may block inside the dialog's own event loop.
    ModalWatch watch = onNextModal(
        [&](QWidget* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                text = box->text();
            else
                text = allLabels(dialog);
            answer();
            answered = true;
        },
        400);
    act();
    (void)QTest::qWaitFor([&] { return answered; }, 450);
    // The watch's callback holds references to this function's locals, so it must not outlive
    // them.
    watch.cancel();
    return text;
}

QString tableCell(const QTableView* view, int row, int column)
{
    return view->model()->index(row, column).data().toString();
}

void tapTableCell(QTableView* view, int row, int column)
{
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
    // view.
    const QRect rect = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace support
