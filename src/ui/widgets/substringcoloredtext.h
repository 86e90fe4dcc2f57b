#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QList>

class QPainter;
class QStyleOptionViewItem;

// A text in which every occurrence of a search text is highlighted (red on
// bright yellow); the search ignores letter case and the pieces keep the
// stored case. Occurrences do not overlap.
class SubstringColoredText : public QLabel {
    Q_OBJECT
public:
    struct Piece {
        QString text;
        bool highlighted = false;
        bool operator==(const Piece&) const = default;
    };

    SubstringColoredText(const QString& fullText, const QString& searchText, QWidget* parent = nullptr);
    void setTexts(const QString& fullText, const QString& searchText);

    // The pieces of `fullText`, in order.
    static QList<Piece> pieces(const QString& fullText, const QString& searchText);

    // How a painted text looks: its font, direction, alignment in its
    // rectangle (lines wrap at its width), its colour and the colours of
    // the marked pieces.
    struct Look {
        QFont font;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        Qt::Alignment alignment = Qt::AlignCenter;
        QColor text = Qt::black;
        QColor markText = QColor(0xC6, 0x28, 0x28);
        QColor markGround = QColor(0xFF, 0xEB, 0x3B);
    };
    // Paints `fullText` into `rect` with every occurrence of `searchText`
    // marked. The text is shaped once, as a whole, and the marks are drawn
    // over it as selections of that one layout, so that a mark inside an
    // Arabic word leaves its letters joined.
    static void paintMarked(QPainter* painter, const QRectF& rect, const QString& fullText, const QString& searchText,
                            const Look& look);
    // Paints a list's cell as its style does, then its text (`option.text`,
    // the option as the delegate initialised it) by paintMarked, in the
    // cell's font, direction and text colour, `inset` pixels in from either
    // side and clipped to that room.
    static void paintMarkedCell(QPainter* painter, const QStyleOptionViewItem& option, const QString& searchText,
                                Qt::Alignment alignment, int inset = 0);
};
