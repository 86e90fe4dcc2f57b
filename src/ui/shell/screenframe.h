#pragma once

#include <QString>

#include <functional>

class AlternativeGlobalShortcuts;
class QVBoxLayout;
class QWidget;

// The frame of a selling or buying screen: its body, wrapped in the binding
// of F1 to F7, which acts only while no dialog or menu is open over the
// screen, and the leave guard of the back action.
namespace screenframe {

struct Frame {
    QWidget* body = nullptr;
    AlternativeGlobalShortcuts* keys = nullptr;
    // The body's column, top to bottom.
    QVBoxLayout* column = nullptr;
};

// Lays the body (object name `bodyName`) into `screen`. A tap on an empty
// part of the body takes the focus from the fields, so that scans go to the
// reader again; a function key runs `runKey` with its number (1 to 7).
Frame build(QWidget* screen, const QString& bodyName, std::function<void(int number)> runKey);

// The window's back action asks as the back arrow does: the page is never
// simply popped.
void guardLeaving(QWidget* screen, std::function<void()> requestLeave);

// The header and tool rows: 8 % of the screen's height, 48 at least.
int barHeight(int screenHeight);

} // namespace screenframe
