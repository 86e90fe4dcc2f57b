#pragma once

#include "support/screentest.h"
#include "ui/purchases/newbuyscreen.h"

#include <QString>

#include <functional>

class QTableView;

// The purchase screen in the program's window, on a data file of its own at
// the first start's state, driven by key events: opened from the home
// screen's purchases card, or on a saved purchase as the supplier screens
// open it.
class PurchaseScreenFixture : public support::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The home screen, then its purchases card.
    NewBuyScreen* openFromHome();
    // The screen pushed on a saved purchase, over the home screen.
    NewBuyScreen* openOn(qint64 invoiceToEdit);

    // A key to the widget with the focus: in the dialog open, or on the
    // screen, whose window the window manager gives back when a dialog
    // closes (the offscreen platform does not, so this does).
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const QString& text);
    // A code typed into the widget with the focus, then Enter.
    void scan(const QString& code);
    // A tap on an empty part of the screen: the reader takes the keys.
    void tapEmptyArea();

    // The text of the message a key or a tap opens (its labels when it is
    // no message box), answered by Enter; empty when none opens within a
    // short while.
    QString noteOf(const std::function<void()>& act);
    QString noteOfKey(Qt::Key key);

    QTableView* basketView() const;
    int rows() const;
    QString cell(int row, int column) const;
    void tapCell(int row, int column);
    QString labelText(const QString& objectName) const;

    NewBuyScreen* m_screen = nullptr;
    SqlDb m_db;
};
