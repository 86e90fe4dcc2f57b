#pragma once

// ui/widgets, the bottom floor of the screens: views and dialogs that know no
// business area. It includes nothing else of ui/ and no domain header.

#include <QColor>
#include <QPixmap>

// Small icons drawn by the program itself, so that no icon theme is needed.
namespace icons {

enum class Glyph {
    SwapArrows,      // two arrows pointing opposite ways
    FolderOpen,
    Upload,
    Check,
    Info,
    Warning,
    Refresh,
    Forward,
    Add,
    Cart,
    RemoveCart,      // a crossed-out cart
    BrokenImage,     // the sign for an image that cannot be shown
    Back,        // an arrow pointing to the start edge
    Menu,        // three dots one above the other
    Person,
    Receipt,
    Pencil,
    Chat,          // a speech bubble: a message
    Undo,          // an arrow turning back: a return
    NumberSign,
    Calendar,
    Search,
    DeleteForever, // a bin with a cross
    Sweep,         // a broom
    Heart,
    Close,
    ZoomIn,        // a magnifier with a plus
    ZoomOut,       // a magnifier with a minus
    Move,          // four arrows out of the middle
    Category,      // a square, a circle and a triangle
    Inventory,     // a closed box
    Backspace,     // a key with a cross, pointing to the start edge
    Phone,         // a handset
    City,          // buildings of two heights
    Banknote,      // a note with a coin in its middle: cash
    Card,          // a bank card
    Notes,         // lines of text on a sheet: a statement
    Filter,        // a funnel
    EyeOff,        // an eye struck through: a value kept hidden
    Percent,
    Download,      // an arrow pointing down onto a line
    Attach,        // a paper clip
};

QPixmap pixmap(Glyph glyph, int size, const QColor& color);

// A glyph in white on a filled circle.
QPixmap badge(Glyph glyph, int size, const QColor& circle);

} // namespace icons
