#pragma once

#include <QColor>
#include <QSize>
#include <QString>

#include <functional>

class BarcodeAwareTextField;
class BarcodeScannerService;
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

// The foot of a return dialog: a red line for a failure, hidden until set,
// then the action and Cancel side by side.
struct Footer {
    QLabel* error = nullptr;
    QPushButton* action = nullptr;
    QPushButton* cancel = nullptr;
};
Footer addFooter(QVBoxLayout* column, QWidget* panel, const QString& actionText, const QString& actionName,
                 const QColor& actionColor);

} // namespace returnlook
