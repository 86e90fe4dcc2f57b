#pragma once

#include <QLabel>
#include <QList>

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
};
