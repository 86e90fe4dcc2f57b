#pragma once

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
};

QPixmap pixmap(Glyph glyph, int size, const QColor& color);

} // namespace icons
