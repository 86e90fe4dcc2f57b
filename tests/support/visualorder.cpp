/*
 * Lays a text out on a single line with Qt's text engine and reads its characters back sorted by
 * the x of their glyphs, giving the order seen from left to right whatever the direction of the
 * text.
 */
#include "support/visualorder.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <vector>

namespace support {

QString visualOrder(const QString& text, const QFont& font, Qt::LayoutDirection direction)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough to hold the text on the one line made here; what wrapped would have no glyphs.
    line.setLineWidth(1e6);
    layout.endLayout();

    // Each character where its glyph stands; the invisible direction marks
    // have none.
    std::vector<std::pair<double, QChar>> placed;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).category() == QChar::Other_Format)
            continue;
        const QList<QGlyphRun> runs = layout.glyphRuns(i, 1);
        if (runs.isEmpty() || runs.first().positions().isEmpty())
            continue;
        placed.emplace_back(runs.first().positions().first().x(), text.at(i));
    }
    // Characters at an equal x keep their order in the text.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QString out;
    for (const auto& [x, c] : placed)
        out += c;
    return out;
}

} // namespace support
