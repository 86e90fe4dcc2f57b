/*
 * Splits a text into matching and other pieces and joins them as rich text for the label.
 * setTexts() escapes each piece only after pieces() has split the raw text, so a search for "amp"
 * cannot match inside an escaped "&".
 */
#include "ui/shared/substringcoloredtext.h"

SubstringColoredText::SubstringColoredText(const QString& fullText, const QString& searchText, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setTexts(fullText, searchText);
}

void SubstringColoredText::setTexts(const QString& fullText, const QString& searchText)
{
    const QString base = QStringLiteral("color:#000000; font-family:'RobotoMono'; font-size:18pt; font-weight:700;");
    QString html = QStringLiteral("<span style=\"") + base + QStringLiteral("\">");
    for (const Piece& piece : pieces(fullText, searchText)) {
        const QString escaped = piece.text.toHtmlEscaped();
        if (piece.highlighted)
            html += QStringLiteral("<span style=\"color:#F44336; background-color:#FFEB3B;\">") + escaped + QStringLiteral("</span>");
        else
            html += escaped;
    }
    html += QStringLiteral("</span>");
    setText(html);
}

QList<SubstringColoredText::Piece> SubstringColoredText::pieces(const QString& fullText, const QString& searchText)
{
    // An empty search text is found at every position with length 0, so the loop below would never
    // advance.
    if (searchText.isEmpty())
        return {{fullText, false}};
    // A case-insensitive search on the text itself: lower-casing a copy can
    // change its length ("İ") and shift every index after it.
    QList<Piece> out;
    // "BANana" searched for "an" gives "B", "AN" and "an" highlighted, then "a". Adjacent matches
    // leave no empty piece between them, and an empty full text gives no pieces.
    qsizetype at = 0;
    while (at < fullText.size()) {
        const qsizetype found = fullText.indexOf(searchText, at, Qt::CaseInsensitive);
        if (found < 0) {
            out.append({fullText.mid(at), false});
            break;
        }
        if (found > at)
            out.append({fullText.mid(at, found - at), false});
        out.append({fullText.mid(found, searchText.size()), true});
        at = found + searchText.size();
    }
    return out;
}
