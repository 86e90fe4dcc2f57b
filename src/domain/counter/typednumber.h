#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The invoice or quote number typed into one of the counter's small
// dialogs (edit an invoice, reprint, import a quote).
namespace counter {

// The whole number a text spells: Western or Arabic-Indic digits, an
// optional sign, blanks around. A scanned invoice barcode carries leading
// zeros ("000000000123" reads 123). None for an empty text, "12a", "1.5"
// or a number too long for an id.
std::optional<qint64> wholeNumber(const QString& text);

// The number a dialog acts on: 0 when it opens, then the last whole number
// its field held. A text that spells none (emptied, or "12a" after "12")
// leaves it as it was, so that "12" deleted digit by digit leaves 1.
struct TypedNumber {
    qint64 value = 0;

    void edited(const QString& text)
    {
        if (const std::optional<qint64> n = wholeNumber(text))
            value = *n;
    }
};

} // namespace counter
