#pragma once

#include <QColor>
#include <QFrame>
#include <QList>

#include <functional>

class QLabel;

// One tile of a hub page (clients, suppliers): a full-width card 100 high framed in the
// program's primary colour, with its picture on a square shaded in the
// tile's accent colour, the label in that colour and a forward arrow. A click anywhere on
// it, or Return, Enter or Space while it has the focus, runs its action.
class HubTile : public QFrame {
    Q_OBJECT
public:
    HubTile(const QColor& accent, const QString& picture, std::function<void()> action, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    QString label() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void drawArrow();

    QColor m_accent;
    std::function<void()> m_action;
    QLabel* m_label = nullptr;
    QLabel* m_arrow = nullptr;
};

// Lays out a hub page: its bar on top and the tiles spread evenly below it
// on a white ground, named tile1, tile2, ... from the top.
void layOutHub(QWidget* page, QWidget* bar, const QList<HubTile*>& tiles);
