#pragma once

#include "ui/shared/dragmove.h"

#include <QFrame>
#include <QPointF>

class BarcodeAwareTextField;
class BarcodeScannerService;
class ClientRowsModel;
class QLabel;
class QListView;
class QTimer;
class QToolButton;

namespace counter {
struct ShopState;
}

// The client panel floating over the counter: the title with a red close
// button, the search field (focused when shown) with the add button at its
// end while the text names no client, and the list of the clients found.
// It is dragged by its free area; its place is the counter's
// `clientPanelOffset`, in window coordinates, not bounded and not stored.
class ClientPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int panelWidth = 320;

    ClientPanel(counter::ShopState& state, BarcodeScannerService* reader, QWidget* parent);

    BarcodeAwareTextField* searchField() const { return m_search; }
    QListView* list() const { return m_list; }
    QToolButton* addButton() const { return m_add; }

    // The list was read again.
    void showRows();
    // The add button or the search sign at the field's end.
    void showAddButton(bool shown);
    // Takes the place of the offset.
    void place();

Q_SIGNALS:
    // The search text changed; only the latest text of a burst of keys is
    // searched.
    void searchEdited();
    void addTapped();
    void rowTapped(int row);
    void closeTapped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    counter::ShopState& m_state;
    QLabel* m_title = nullptr;
    BarcodeAwareTextField* m_search = nullptr;
    QToolButton* m_add = nullptr;
    QLabel* m_searchSign = nullptr;
    QListView* m_list = nullptr;
    ClientRowsModel* m_model = nullptr;
    QTimer* m_searchTurn = nullptr;
    DragMove m_drag;
};
