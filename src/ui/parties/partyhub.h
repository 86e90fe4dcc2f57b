#pragma once

// ui/parties: the screens, models and dialogs both party sides share, and
// their payments and vouchers. It stands on every floor but the areas.

#include "domain/account/access.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

class HubTile;
class PageBar;

// One tile of a party hub, from the top.
struct PartyHubTile {
    QString (*label)();
    const char* picture;
    QColor accent;
    const bool* right; // the right asked before `open`; none: open to every user
    account::Guard guard;
    std::function<void()> open;
};

// The hub of one side (the clients, the suppliers): its title bar and six
// tiles that add a party, open the opening balances, the debts list, two
// documents and the party list, each behind its permission test.
class PartyHub : public QWidget {
    Q_OBJECT
public:
    // Tile 1 to 6, from top to bottom.
    HubTile* tile(int number) const;

protected:
    PartyHub(const char* name, QString (*title)(), QWidget* parent);

    // Makes the tiles and lays the page out; once, from the side's constructor.
    void setTiles(QList<PartyHubTile> tiles);
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QString (*m_title)();
    QList<PartyHubTile> m_specs;
    PageBar* m_bar = nullptr;
    QList<HubTile*> m_tiles;
};
