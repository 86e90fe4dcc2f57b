#pragma once

#include "base/result.h"

#include <QColor>
#include <QDebug>
#include <QDialog>
#include <QLabel>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class BarcodeAwareTextField;
class BarcodeScannerService;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// What the return dialogs share of their look.
namespace returnlook {

// The size of the window a dialog opens over (its boxes are shares of it);
// a usual screen when there is none.
QSize windowOf(const QWidget* context);

// The look of a value box: red bold figures on light grey with a border.
extern const QString valueStyle;

// A row's bold label, word-wrapped, at `pixelSize`.
QLabel* label(const QString& text, int pixelSize, QWidget* parent);
// A row's value box named `objectName`, centred, at least `width` wide.
QLabel* value(const QString& objectName, const QString& text, int width, QWidget* parent);

// The return date's value: a button showing the date (set by the dialog)
// that runs `pick`.
QPushButton* dateButton(QWidget* panel, std::function<void()> pick);
// The note field, bound to the screen's barcode reader (none: a plain
// field); `edited` gets each text typed.
BarcodeAwareTextField* noteField(QWidget* panel, BarcodeScannerService* reader,
                                 std::function<void(const QString&)> edited);
// The calendar over `over`, opened on `date`: each day chosen goes into
// `date` at once and `changed` runs. Cancel puts today back, or with
// `cancelKeeps` only closes.
void pickDate(QWidget* over, QString& date, const std::function<void()>& changed, bool cancelKeeps = false);

// The rows of label and value of a return dialog's panel: the panel sized
// to the window it opens over (at least `minWidth` and `widthShare` of it
// wide, half of it high), a column holding a grid whose labels take what the
// values leave.
struct Rows {
    Rows(QWidget* panel, const QSize& window, int minWidth, double widthShare);
    QVBoxLayout* column = nullptr;
    QGridLayout* grid = nullptr;
    int valueWidth = 0; // the least width of a value box
    int row = 0;
    // A row whose value stands centred in its cell.
    void add(QLabel* label, QWidget* value);
    // A row whose value fills its cell.
    void addFull(QLabel* label, QWidget* value);
    // Puts the grid into the column, the rest of the height after it.
    void finish();
};

// The foot of a return dialog: a red line for a failure, hidden until set,
// then the action and Cancel side by side.
struct Footer {
    QLabel* error = nullptr;
    QPushButton* action = nullptr;
    QPushButton* cancel = nullptr;
};
Footer addFooter(QVBoxLayout* column, QWidget* panel, const QString& actionText, const QString& actionName,
                 const QColor& actionColor);

// One press, one posting, for a dialog that posts: while `running` is set
// a press does nothing; `busy(true)` turns the dialog's buttons off while
// `post` runs. A failure is logged under `what`, offered to `handled`
// (true: it dealt with it) or said in the red line `error`, and
// `busy(false)` gives the buttons back. Once posted the dialog closes, and
// `running` stays set, so that a press still queued does nothing before it
// is gone.
template <typename Posted>
std::optional<Posted> postOnce(bool& running, QDialog* dialog, QLabel* error, const std::function<void(bool)>& busy,
                               const char* what, const std::function<Result<Posted>()>& post,
                               const std::function<bool(const Failure&)>& handled = {})
{
    if (running)
        return std::nullopt;
    running = true;
    busy(true);
    error->hide();
    dialog->repaint();
    Result<Posted> done = post();
    if (!done) {
        running = false;
        busy(false);
        qWarning().noquote() << what << done.failure().detail;
        if (!handled || !handled(done.failure())) {
            error->setText(done.failure().userText());
            error->show();
        }
        return std::nullopt;
    }
    dialog->accept();
    return std::move(done).value();
}

} // namespace returnlook
