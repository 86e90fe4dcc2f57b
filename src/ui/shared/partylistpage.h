#pragma once

#include <QWidget>

// What the party list pages (the party list, the debts, the opening
// balances) do alike when their page changes: a change of language names
// the page's texts again, and each time the page shows its columns take
// their shares of the width again; a page that asks for it also reads its
// rows again each time it shows after the first (back from a page it
// opened, whose changes then show).
class PartyListPage : public QWidget {
    Q_OBJECT
public:
    // Reads the rows again with what the page's fields hold.
    virtual void reload() = 0;

protected:
    PartyListPage(bool readsAgainOnShow, QWidget* parent)
        : QWidget(parent)
        , m_readsAgainOnShow(readsAgainOnShow)
    {
    }

    virtual void retranslate() = 0;
    virtual void sizeColumns() = 0;

    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_readsAgainOnShow;
    bool m_shownOnce = false;
};
