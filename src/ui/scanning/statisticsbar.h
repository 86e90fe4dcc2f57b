#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QFrame;

// The bar under a basket: the total, the totals box (the total in Arabic
// words, or as money text in the other languages; hidden while the total
// is 0), the number of products and the number of pieces.
class StatisticsBar : public QWidget {
    Q_OBJECT
public:
    struct Figures {
        double total = 0;
        // Decimal places of the total: it is cut to them.
        int places = 2;
        // What the totals box says.
        QString words;
        int products = 0;
        double pieces = 0;
    };

    // `totalCaption`: the caption beside the total, in the current language.
    explicit StatisticsBar(std::function<QString()> totalCaption, QWidget* parent = nullptr);

    void showFigures(const Figures& figures);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* m_totalLabel = nullptr;
    QLabel* m_total = nullptr;
    QFrame* m_wordsBox = nullptr;
    QLabel* m_words = nullptr;
    QLabel* m_productsLabel = nullptr;
    QLabel* m_products = nullptr;
    QLabel* m_piecesLabel = nullptr;
    QLabel* m_pieces = nullptr;
    std::function<QString()> m_totalCaption;
};
