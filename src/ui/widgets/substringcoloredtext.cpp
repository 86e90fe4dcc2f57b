#include "ui/widgets/substringcoloredtext.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QTextOption>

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
    if (searchText.isEmpty())
        return {{fullText, false}};
    // A case-insensitive search on the text itself: lower-casing a copy can
    // change its length ("İ") and shift every index after it.
    QList<Piece> out;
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

void SubstringColoredText::paintMarked(QPainter* painter, const QRectF& rect, const QString& fullText,
                                       const QString& searchText, const Look& look)
{
    QTextLayout layout(fullText, look.font);
    QTextOption option(look.alignment & Qt::AlignHorizontal_Mask);
    option.setTextDirection(look.direction);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();

    QList<QTextLayout::FormatRange> marks;
    int at = 0;
    for (const Piece& piece : pieces(fullText, searchText)) {
        if (piece.highlighted) {
            QTextLayout::FormatRange mark;
            mark.start = at;
            mark.length = int(piece.text.size());
            mark.format.setBackground(look.markGround);
            mark.format.setForeground(look.markText);
            marks.append(mark);
        }
        at += int(piece.text.size());
    }

    double top = rect.top();
    if (look.alignment & Qt::AlignVCenter)
        top += (rect.height() - height) / 2;
    else if (look.alignment & Qt::AlignBottom)
        top += rect.height() - height;
    painter->save();
    painter->setPen(look.text);
    layout.draw(painter, QPointF(rect.left(), top), marks);
    painter->restore();
}

void SubstringColoredText::paintMarkedCell(QPainter* painter, const QStyleOptionViewItem& option,
                                           const QString& searchText, Qt::Alignment alignment, int inset)
{
    QStyleOptionViewItem bare = option;
    bare.text.clear();
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &bare, painter, option.widget);

    Look look;
    look.font = option.font;
    look.direction = option.direction;
    // The layout takes its alignment as seen: the start of a right-to-left
    // cell is its right side.
    look.alignment = QStyle::visualAlignment(option.direction, alignment) | Qt::AlignAbsolute;
    look.text = option.palette.color(QPalette::Text);
    const QRect room = option.rect.adjusted(inset, 0, -inset, 0);
    painter->save();
    painter->setClipRect(room, Qt::IntersectClip);
    paintMarked(painter, room, option.text, searchText, look);
    painter->restore();
}
