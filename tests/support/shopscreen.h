#pragma once

#include "ui/counter/shop.h"

#include "support/builders.h"
#include "support/scopedprefs.h"

#include <QString>

#include <functional>

#include <memory>

class QTableView;

// The counter screen opened as the home screen opens it, on a data file of
// its own at the first start's state, shown in a window of 1366 x 768 and
// driven by key events.
class ShopScreenFixture : public support::CounterFileTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void open(qint64 factId = 0);

    // A code typed into the widget with the focus, then Enter: into the
    // search field while it has the focus, else to the barcode reader.
    void scan(const QString& code);
    // A tap on an empty part of the counter: the reader takes the keys.
    void tapEmptyArea();
    // A key to the widget with the focus: in the dialog open, or on the
    // counter, whose window the window manager gives back when a dialog
    // closes (the offscreen platform does not, so this does).
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const QString& text);
    // Waits until the name search that the typing asked for has run (the
    // search field waits for the typing to pause).
    void settleSearch();

    // A product on sale, in stock unless told otherwise.
    qint64 product(const QString& name, qint64 barcode, double price, qint64 tax = 0, double stock = 10);
    // Puts a line in the counter's cart as an add path would, and shows it.
    void addLine(qint64 productId, double quantity, double discount = 0);

    // The text of the message a key or a tap opens (its labels when it is no
    // message box), answered by Enter; empty when none opens within a short
    // while.
    QString noteOf(const std::function<void()>& act);
    QString noteOfKey(Qt::Key key);

    QTableView* cartView() const;
    QString cell(int row, int column) const;
    int rows() const;
    void tapCell(int row, int column);
    QString labelText(const QString& objectName) const;

    support::ScopedPreferences m_prefs;
    std::unique_ptr<Shop> m_shop;
};
