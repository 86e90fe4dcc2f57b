#pragma once

#include <QString>

// Values that are not prose, kept whole and in their own order inside a
// right-to-left line. In an Arabic line the groups of "0550 12 34 56", of a
// date "2024-03-05" or of an identifier are otherwise laid out as separate
// runs from right to left ("56 34 12 0550"). Wrapping a value in a Unicode
// directional isolate makes it one unit that the line places as a whole;
// the text layout of documents and screens alike honours it.
//
// Mark phone numbers, identifiers (NIF, RC, NIS, AI, article), barcode
// digits, codes, e-mail addresses, dates and times written with separators
// and file names with ltr(); names and free texts that may be Arabic or
// Latin (a client's or shop's name, an address) with isolate(). Captions,
// Arabic prose and amounts stay as they are.
//
// The marks are for showing only: a text that is read back, compared or
// stored takes the value itself, or plain() of the shown text.
namespace bidi {

// The value as one left-to-right unit (LEFT-TO-RIGHT ISOLATE ... POP
// DIRECTIONAL ISOLATE). An empty value stays empty.
QString ltr(const QString& value);

// The value as one unit in the direction of its own first letter (FIRST
// STRONG ISOLATE ... POP DIRECTIONAL ISOLATE): an Arabic name reads right
// to left, a Latin one left to right, neither mixes with the line around
// it. An empty value stays empty.
QString isolate(const QString& value);

// The text without the marks ltr() and isolate() put in.
QString plain(const QString& text);

// The text with each figure written with separators inside it marked with
// ltr(): a date "2024-02-29", a time "10:05:00", both "2024-02-29 10:05",
// a phone number "0550 12 34 56" or "+213 550", a signed or decimal number
// "-12.5". A figure is digits joined by single separators (- / : . , or a
// blank) with a digit on each side, with a sign before it where it starts
// a word. After an Arabic word such digits count as Arabic numbers, and
// their groups would otherwise be laid out from the right
// ("29-02-2024"). Bare digits need no mark and get none; what already
// stands inside an isolate is left as it is; a text without a
// right-to-left letter, or without figures, comes back unchanged.
QString isolateFigures(const QString& text);

} // namespace bidi
