#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QPainter;
class QRect;

// Text broken into lines at the words and cut with an ellipsis after the
// last line allowed, as the product cards and list rows draw names.
namespace elidedtext {

// The lines of `text` in `font` within `width`, at most `maxLines`; the
// last one ends with an ellipsis when text remains.
QStringList lines(const QString& text, const QFont& font, int width, int maxLines);

// Draws those lines centred in `rect` (each line centred across it) with
// the painter's font and pen.
void drawCentred(QPainter& painter, const QRect& rect, const QString& text, int maxLines);

} // namespace elidedtext
