#pragma once

#include <QString>

class CustomSwitch;
class QBoxLayout;
class QCheckBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

// What the label dialogs and the report menu of the product list share:
// rows of a label and a control, the hide switches, dividers and actions.
namespace labeldialogparts {

// The dialog's bold title, centred.
void addTitle(QBoxLayout* column, const QString& title, QWidget* parent);

// "label" then a short text field holding `text`.
QLineEdit* addField(QBoxLayout* row, const QString& label, const QString& text, const QString& objectName,
                    QWidget* parent);

// "label" then a check box.
QCheckBox* addCheck(QBoxLayout* row, const QString& label, const QString& objectName, QWidget* parent);

// A row "label" with a switch that turns as it is tapped; gives the row
// (to hide it) and the switch through `made`.
QWidget* switchRow(const QString& label, const QString& objectName, CustomSwitch** made, QWidget* parent);

// The row "تكرار الباركود" with its field ("0") and "رصيد المنتج" with its
// check box.
void addCounts(QBoxLayout* column, QLineEdit** repetitions, QCheckBox** byStock, QWidget* parent);

// The switches that hide the name, the price and the barcode.
struct HideSwitches {
    CustomSwitch* name = nullptr;
    CustomSwitch* price = nullptr;
    CustomSwitch* barcode = nullptr;
};
HideSwitches addHideSwitches(QBoxLayout* column, QWidget* parent);

// A thin grey line across a dialog or a menu.
QWidget* divider(QWidget* parent);

// "متابعة" (green) and "تراجع " (red, closes the dialog).
QPushButton* addActions(QBoxLayout* column, QDialog* dialog, QWidget* parent);

} // namespace labeldialogparts
