#pragma once

#include <QColor>
#include <QPixmap>

// The small pictures of the counter screen, drawn by the program.
namespace countericons {

enum class Glyph {
    Back,        // an arrow pointing to the start edge
    Menu,        // three dots one above the other
    Person,
    Receipt,
    Pencil,
    NumberSign,
    Calendar,
    Search,
    DeleteForever, // a bin with a cross
    Sweep,         // a broom
    Heart,
    Close,
};

QPixmap pixmap(Glyph glyph, int size, const QColor& color);

// A glyph in white on a filled circle.
QPixmap badge(Glyph glyph, int size, const QColor& circle);

} // namespace countericons
