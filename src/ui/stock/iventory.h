#pragma once

#include "domain/stock/stockaccess.h"

#include <QList>
#include <QWidget>

class HubTile;
class PageBar;

// The stock hub: six tiles that open the add-product form, the product
// list, the categories, the bulk price change, the product spreadsheets
// and the deleted-products basket, each behind its permission test. It
// reads and writes nothing itself.
class Iventory : public QWidget {
    Q_OBJECT
public:
    explicit Iventory(QWidget* parent = nullptr);

    // Tile 1 to 6, from top to bottom.
    HubTile* tile(int number) const;
    void openTile(stock::HubTool tool);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    PageBar* m_bar = nullptr;
    QList<HubTile*> m_tiles;
};
