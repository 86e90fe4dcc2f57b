#include "documents/engine/wordfit.h"

#include <QTextLayout>

#include <algorithm>

namespace doc::engine {

namespace {

// A blank or a line break, where a line may end.
bool endsWord(QChar c)
{
    return c.isSpace() || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

bool keepsWordsWhole(const QTextLayout& layout)
{
    const QString& text = layout.text();
    for (int i = 0; i + 1 < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const int end = line.textStart() + line.textLength();
        if (end <= 0 || end >= text.size())
            continue;
        if (!endsWord(text.at(end - 1)) && !endsWord(text.at(end)))
            return false;
    }
    return true;
}

double wordFitSize(double size, double wordAdvance, double width)
{
    // As a text that fits unbroken: a quarter of its size for the ink.
    const double room = wordAdvance + 0.25 * size;
    if (room <= width || room <= 0.0)
        return size;
    return std::max(1.0, size * width / room * 0.999);
}

QString longestWord(const QString& text)
{
    qsizetype best = 0;
    qsizetype bestStart = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || endsWord(text.at(i)) || text.at(i) == QLatin1Char('\n')) {
            if (i - start > best) {
                best = i - start;
                bestStart = start;
            }
            start = i + 1;
        }
    }
    return text.mid(bestStart, best);
}

} // namespace doc::engine
