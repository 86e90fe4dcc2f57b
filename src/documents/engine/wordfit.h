#pragma once

#include <QString>

class QTextLayout;

// The rule that keeps words whole: a text laid out in lines may break
// only where a word ends (at a blank or a line break of its own); a word
// or a date ("2024-03-02") never continues on the next line. A text whose
// longest word does not fit its width is set smaller instead, as a figure
// too long for its box is.
namespace doc::engine {

// Whether every line of `layout` but the last ends at a blank or at a line
// break of the text.
bool keepsWordsWhole(const QTextLayout& layout);

// The size that makes a word `wordAdvance` wide at `size` stand within
// `width`, with the room for its last glyph's ink that a line needs; never
// above `size`.
double wordFitSize(double size, double wordAdvance, double width);

// The longest run of the text without a blank or line break in it.
QString longestWord(const QString& text);

} // namespace doc::engine
