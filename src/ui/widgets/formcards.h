#pragma once

#include <QString>

#include <functional>

class BarcodeScannerService;
class QColor;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The pieces the cash box forms are made of: white cards with a heading,
// and the red line under a field that says why a save stopped.
namespace formcards {

struct Card {
    QFrame* frame = nullptr;
    QLabel* heading = nullptr;
    QVBoxLayout* body = nullptr; // under the heading
};
Card card(QWidget* parent, const QString& objectName);

// A text field of the forms, in large type. It pauses `reader` (the barcode
// reader of the screen under the form, none for a screen without one) while
// it has the focus.
QLineEdit* field(QWidget* parent, const QString& objectName, BarcodeScannerService* reader = nullptr);

// The date of a form with its calendar icon; a press opens pickDate.
QToolButton* dateButton(QWidget* parent);

// The calendar dialog over `context`, on the form's date "yyyy-MM-dd":
// `setDate` gets each day chosen; its Cancel gives today.
void pickDate(QWidget* context, const QString& date, std::function<void(const QString&)> setDate);

// A red text under a field, hidden until set.
QLabel* errorLine(QWidget* parent, const QString& objectName);

// Keeps only the leading number of a money field's text (digits with at
// most one decimal mark, the point or the language's own) as the user
// types, the mark shown as the language's (money::fieldText); the cursor
// stays in place.
void keepNumberAsTyped(QLineEdit* field);
// What such a field holds, with the point as its decimal mark
// (money::pointText), as the number rules read it.
QString numberText(const QLineEdit* field);

// The background and text of an option drawn as chosen or not: chosen in
// its colour on a light tint with a thicker border and a bold label,
// otherwise grey.
QString optionStyle(const QColor& color, bool chosen);

} // namespace formcards
