#pragma once

#include <QString>

class QToolButton;
class QWidget;

// Small pieces the catalogue's screens share.
namespace sectionparts {

// The title bar of a catalogue page: the shared page bar with its title
// centred and, when `image` names an asset, that picture at the end edge.
QWidget* titleBar(const QString& title, const QString& image, int imageSize, QWidget* parent);

// The green plus button beside a picker.
QToolButton* addButton(const QString& objectName, QWidget* parent);

// `widget` with its bold label above it.
QWidget* labelled(const QString& label, QWidget* widget, QWidget* parent);
// Gives a box made by `labelled` another label.
void relabel(QWidget* labelled, const QString& label);

// The green bar of a change that succeeded.
void showDone(QWidget* context, const QString& text);

} // namespace sectionparts
