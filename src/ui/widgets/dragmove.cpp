/*
 * Follows a left-button drag in global coordinates, so that moving the panel under the pointer
 * does not distort the distances.
 */
#include "ui/widgets/dragmove.h"

#include <QMouseEvent>

void DragMove::press(const QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_from = event->globalPosition();
}

std::optional<QPointF> DragMove::move(const QMouseEvent* event)
{
    if (!m_from)
        return std::nullopt;
    const QPointF at = event->globalPosition();
    const QPointF by = at - *m_from;
    // Each step is measured from the one before: positions 100, 110 and 125 give 10, then 15.
    m_from = at;
    return by;
}

bool DragMove::release()
{
    const bool dragging = m_from.has_value();
    m_from.reset();
    return dragging;
}
