#pragma once

#include "data/sqldb.h"

#include <QWidget>

class PageBar;
class QLineEdit;
class QStackedWidget;
class QTableView;

// What the party list pages (the party list, the debts, the opening
// balances) have alike: the title bar, the search, the list and, where the
// side has one, the empty face that takes the list's place while it has no
// rows. A change of language names the page's texts again, and each time
// the page shows its columns take their shares of the width again; a page
// that asks for it also reads its rows again each time it shows after the
// first (back from a page it opened, whose changes then show).
class PartyListPage : public QWidget {
    Q_OBJECT
public:
    // Reads the rows again with what the page's fields hold.
    virtual void reload() = 0;

    QTableView* view() const { return m_view; }
    QLineEdit* searchField() const { return m_search; }
    bool showsEmpty() const;

protected:
    // Names the page `objectName` and puts up its title bar.
    PartyListPage(const char* objectName, bool readsAgainOnShow, QWidget* parent);

    virtual void retranslate() = 0;
    virtual void sizeColumns() = 0;

    // The list with `empty` taking turns in its place; the list alone
    // without one.
    QWidget* listFaces(QWidget* empty);
    // The empty face while the list has no rows.
    void showFace();
    SqlDb& db() { return m_db; }

    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A list whose viewport the page watches takes its shares of the width
    // again at each resize.
    bool eventFilter(QObject* watched, QEvent* event) override;

    SqlDb m_db;
    PageBar* m_bar = nullptr;
    QLineEdit* m_search = nullptr;
    QTableView* m_view = nullptr;

private:
    bool m_readsAgainOnShow;
    bool m_shownOnce = false;
    QStackedWidget* m_faces = nullptr;
};
