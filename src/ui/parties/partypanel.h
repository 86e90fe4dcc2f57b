#pragma once

#include "data/row.h"
#include "ui/widgets/dragmove.h"

#include <QFrame>
#include <QPointF>

#include <functional>

class BarcodeAwareTextField;
class BarcodeScannerService;
class PartyRowsModel;
class QLabel;
class QListView;
class QTimer;
class QToolButton;

// A party panel floating over a screen (the counter's clients, the
// purchase screen's suppliers): the title with a red close button, the
// search field (focused when shown) with the add button at its end while
// the screen says so, and the list of the parties found. It is dragged by
// its free area; its place is the screen's offset, not bounded and not
// stored.
class PartyPanel : public QFrame {
    Q_OBJECT
public:
    struct Config {
        // Starts the object names: "<name>Panel", "<name>PanelTitle",
        // "<name>PanelClose", "<name>Search", "<name>Add", "<name>List".
        QString name;
        // The title and the search field's hint, in the current language.
        std::function<QString()> title;
        std::function<QString()> hint;
        // The columns of a row's name and phone.
        QString nameColumn;
        QString phoneColumn;
        // The panel's size over a screen body of the given size.
        std::function<QSize(QSize body)> size;
        // The offset is a point of the window (else one of the screen body).
        bool offsetInWindow = true;
    };

    // `rows` and `offset` live in the screen's state.
    PartyPanel(const Rows& rows, QPointF& offset, Config config, BarcodeScannerService* reader, QWidget* parent);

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

    QPointF& m_offset;
    Config m_config;
    QLabel* m_title = nullptr;
    BarcodeAwareTextField* m_search = nullptr;
    QToolButton* m_add = nullptr;
    QLabel* m_searchSign = nullptr;
    QListView* m_list = nullptr;
    PartyRowsModel* m_model = nullptr;
    QTimer* m_searchTurn = nullptr;
    DragMove m_drag;
};
