/*
 * Breaks text into lines with QTextLayout and draws them as a block centred in a rectangle.
 * drawCentred passes the painter's own font to lines(), so the text is measured as it is drawn.
 */
#include "ui/widgets/elidedtext.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace elidedtext {

QStringList lines(const QString& text, const QFont& font, int width, int maxLines)
{
    QStringList out;
    if (text.isEmpty() || width <= 0 || maxLines <= 0)
        return out;
    const QFontMetrics metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    // A single word wider than the line is broken inside itself instead of running past the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (int(out.size()) == maxLines - 1) {
            // The last line takes what is left, cut to the width.
            out << metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width);
            break;
        }
        // The blank at which a line wraps belongs to that line; trimming it keeps the centring
        // true.
        out << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}

void drawCentred(QPainter& painter, const QRect& rect, const QString& text, int maxLines)
{
    const QStringList shown = lines(text, painter.font(), rect.width(), maxLines);
    const QFontMetrics metrics(painter.font());
    const int height = metrics.lineSpacing() * int(shown.size());
    // Two lines of 20 in a rectangle 100 high start 30 below its top. A block taller than the
    // rectangle gives a negative offset and spills over both edges.
    int y = rect.top() + (rect.height() - height) / 2;
    for (const QString& line : shown) {
        painter.drawText(QRect(rect.left(), y, rect.width(), metrics.lineSpacing()), Qt::AlignCenter, line);
        y += metrics.lineSpacing();
    }
}

} // namespace elidedtext
