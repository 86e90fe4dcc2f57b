#pragma once

#include <QPointF>

#include <optional>

class QMouseEvent;

// A floating panel dragged by its free area: the left button pressed on
// it, each move gives the distance moved since the last one.
class DragMove {
public:
    void press(const QMouseEvent* event);
    // The distance since the press or the last move; none when no drag runs.
    std::optional<QPointF> move(const QMouseEvent* event);
    // True when a drag ended.
    bool release();

private:
    std::optional<QPointF> m_from;
};
