#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The pieces the client screens' dialogs share.
namespace dialogparts {

// A button of a dialog's action row: filled in its colour with a white
// label, or outlined in its colour.
QPushButton* actionButton(QWidget* parent, const QString& text, const QString& objectName, const QColor& color,
                          bool filled);

// A bold centred line of text that wraps.
QLabel* heading(QWidget* parent, const QString& text, int pointSize);

inline const QColor green{0x2e, 0x7d, 0x32};
inline const QColor red{0xc6, 0x28, 0x28};
inline const QColor accent{0x15, 0x65, 0xc0};

} // namespace dialogparts
