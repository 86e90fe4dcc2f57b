#pragma once

#include "ui/counter/shop.h"

#include "support/counterproducts.h"
#include "support/scopedprefs.h"

#include <QString>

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

    QTableView* cartView() const;
    QString cell(int row, int column) const;
    int rows() const;
    void tapCell(int row, int column);
    QString labelText(const QString& objectName) const;

    support::ScopedPreferences m_prefs;
    std::unique_ptr<Shop> m_shop;
};
