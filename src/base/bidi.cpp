/*
 * Puts invisible Unicode isolate marks around text so that it keeps its order inside a line of the
 * other direction. ltr and isolate wrap a whole value, plain takes their marks out again, and
 * isolateFigures scans a longer text and wraps the dates, signed numbers and similar figures it
 * finds there.
 */
#include "base/bidi.h"

#include <algorithm>

namespace bidi {
namespace {

constexpr QChar leftToRightIsolate(0x2066);
constexpr QChar firstStrongIsolate(0x2068);
constexpr QChar popDirectionalIsolate(0x2069);

QString wrapped(QChar opening, const QString& value)
{
    // An empty value stays empty, without a pair of marks that would make it look filled.
    if (value.isEmpty())
        return value;
    QString out;
    out.reserve(value.size() + 2);
    out += opening;
    out += value;
    out += popDirectionalIsolate;
    return out;
}

constexpr QChar rightToLeftIsolate(0x2067);

bool isDigit(QChar c)
{
    const char16_t u = c.unicode();
    // European digits, then the Arabic-Indic and the extended Arabic-Indic ones.
    return (u >= u'0' && u <= u'9') || (u >= 0x0660 && u <= 0x0669) || (u >= 0x06F0 && u <= 0x06F9);
}

bool isSeparator(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'-' || u == u'/' || u == u':' || u == u'.' || u == u',' || u == u' ';
}

bool isSign(QChar c)
{
    return c == u'-' || c == u'+';
}

bool opensIsolate(QChar c)
{
    return c == leftToRightIsolate || c == rightToLeftIsolate || c == firstStrongIsolate;
}

} // namespace

QString ltr(const QString& value)
{
    return wrapped(leftToRightIsolate, value);
}

QString isolate(const QString& value)
{
    return wrapped(firstStrongIsolate, value);
}

QString plain(const QString& text)
{
    QString out = text;
    out.remove(leftToRightIsolate);
    out.remove(firstStrongIsolate);
    out.remove(popDirectionalIsolate);
    return out;
}

QString isolateFigures(const QString& text)
{
    // Figures only turn round inside a right-to-left text.
    const bool rightToLeft = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
    if (!rightToLeft)
        return text;
    QString out;
    qsizetype copied = 0; // text[0, copied) is in `out` already
    int depth = 0;        // isolates open at `i`
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (opensIsolate(c)) {
            ++depth;
            ++i;
            continue;
        }
        if (c == popDirectionalIsolate) {
            // A closing mark without an opening one must not take the depth below zero.
            depth = std::max(0, depth - 1);
            ++i;
            continue;
        }
        // A figure begins at a digit, or at a sign before a digit that
        // starts a word.
        const bool signed_ = isSign(c) && i + 1 < n && isDigit(text[i + 1]) && (i == 0 || !text[i - 1].isLetterOrNumber());
        // Text inside an existing isolate is passed over, so a figure already wrapped is not
        // wrapped again.
        if (depth > 0 || !(isDigit(c) || signed_) || (i > 0 && isDigit(text[i - 1]))) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        qsizetype end = signed_ ? i + 1 : i;
        bool joined = signed_;
        while (end < n && isDigit(text[end]))
            ++end;
        // A separator belongs to the figure only with a digit right after it: "2024-01-05" is one
        // figure, while the full stop after "12." stays outside.
        while (end + 1 < n && isSeparator(text[end]) && isDigit(text[end + 1])) {
            joined = true;
            end += 1;
            while (end < n && isDigit(text[end]))
                ++end;
        }
        // A bare run of digits keeps its order by itself and gets no marks. In "من 2024-01-05" the
        // figure runs from 3 to 13, and `copied` becomes 13.
        if (joined) {
            out.reserve(n + 8);
            out += QStringView(text).mid(copied, start - copied);
            out += leftToRightIsolate;
            out += QStringView(text).mid(start, end - start);
            out += popDirectionalIsolate;
            copied = end;
        }
        i = end;
    }
    // A wrapped figure ends past 0, so 0 means that nothing was wrapped and `out` is still empty.
    if (copied == 0)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

} // namespace bidi
