#pragma once

#include <QString>

// Searches that find a typed text inside a column. The text is matched as
// text: its "%", "_" and "\" are escaped, so that they stand for
// themselves, and the statement says which character escapes them. Every
// LIKE built from what a user typed goes through here:
//   sql += " AND " + likepattern::contains("product_name");
//   args << likepattern::anywhere(text);
// SQLite's LIKE still ignores the case of the letters A to Z only.
namespace likepattern {

// `column LIKE ? ESCAPE '\'`: the condition to bind a pattern of this
// file to; `placeholder` in place of "?" for a numbered one ("?3").
QString contains(const QString& column, const QString& placeholder = QStringLiteral("?"));

// The text with its "%", "_" and "\" escaped by "\".
QString escaped(const QString& text);

// The pattern that finds the text anywhere in a value: "%", the escaped
// text, "%".
QString anywhere(const QString& text);

} // namespace likepattern
