#pragma once

#include <QString>

class CustomSwitch;
class QBoxLayout;
class QCheckBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

// What the two label dialogs of the product list share: their rows of a
// label and a control, their hide switches, and their two actions.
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

// "متابعة" (green) and "تراجع " (red, closes the dialog).
QPushButton* addActions(QBoxLayout* column, QDialog* dialog, QWidget* parent);

} // namespace labeldialogparts
