#pragma once

#include "data/row.h"

#include <QStyledItemDelegate>

#include <functional>

// A row of the all-products list, 100 high, from the start side: the name
// with its unit (a tenth of the window wide), the picture (80 x 80, while
// pictures are shown), the stock on a pale yellow chip and the price on a
// pale green one (each a twentieth of the window wide). The chosen row has
// a light blue ground, a blue border and its name in bold blue; thin lines
// part the rows.
class ProductRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using PriceText = std::function<QString(const Row&)>;

    ProductRowDelegate(PriceText priceText, bool showImages, QObject* parent = nullptr);

    void setSelected(int row) { m_selected = row; }
    // The window the widths are shares of.
    void setWindowWidth(int width) { m_windowWidth = width; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    PriceText m_priceText;
    bool m_showImages;
    int m_selected = 0;
    int m_windowWidth = 1366;
};
