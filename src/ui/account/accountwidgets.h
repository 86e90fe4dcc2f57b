#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Pieces the online-account pages share.
namespace accountwidgets {

// The page's picture (an SVG asset drawn at 300 by 300).
QLabel* picture(const QString& asset, QWidget* parent);
// A labelled field; `secret` hides the text and adds the eye button at its
// end (open eye while hidden, crossed eye while shown).
QLineEdit* field(const QString& label, QWidget* parent, bool secret = false);
// A filled button of a colour.
QPushButton* button(const QString& text, const QString& color, QWidget* parent);
// A coloured banner with white bold text.
QLabel* banner(const QString& text, QWidget* parent);

} // namespace accountwidgets
