/*
 * Shows a modal panel centred over a dimmed picture of its page. When shown it takes that picture,
 * lies exactly over the page and starts watching it for repaints; a burst of repaints leads to one
 * new picture, and hiding ends the watch. A press outside the panel or Escape rejects the dialog
 * unless m_keepOpen is set.
 */
#include "ui/shared/overlaydialog.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

OverlayDialog::OverlayDialog(QWidget* context, int dim, QWidget* parent)
    : QDialog(parent ? parent : context, Qt::FramelessWindowHint | Qt::Dialog)
    , m_page(context ? context->window() : nullptr)
    , m_dim(dim)
{
    setModal(true);
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("overlayPanel"));
    m_panel->setStyleSheet(QStringLiteral("QFrame#overlayPanel { background: white; border: 1px solid #90caf9;"
                                          " border-radius: 14px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_panel, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

void OverlayDialog::refreshBackdrop()
{
    // grab() draws the page's own widgets and no other window, so the dialog does not appear in
    // its own backdrop.
    if (m_page)
        m_backdrop = m_page->grab();
    update();
}

void OverlayDialog::showEvent(QShowEvent* event)
{
    if (m_page) {
        refreshBackdrop();
        setGeometry(QRect(m_page->mapToGlobal(QPoint(0, 0)), m_page->size()));
        // The page asks for a repaint when something on it changes (the
        // clock each second): the picture behind is taken again then.
        m_page->installEventFilter(this);
    }
    QDialog::showEvent(event);
}

void OverlayDialog::hideEvent(QHideEvent* event)
{
    if (m_page)
        m_page->removeEventFilter(this);
    QDialog::hideEvent(event);
}

bool OverlayDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_page && event->type() == QEvent::UpdateRequest && !m_backdropQueued && isVisible()) {
        m_backdropQueued = true;
        // The page has not painted yet when the filter sees the event, so the grab waits for the
        // event loop; further requests until then are covered by the same grab.
        QTimer::singleShot(0, this, [this] {
            m_backdropQueued = false;
            if (isVisible())
                refreshBackdrop();
        });
    }
    return QDialog::eventFilter(watched, event);
}

void OverlayDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_backdrop.isNull())
        p.drawPixmap(rect(), m_backdrop);
    else
        p.fillRect(rect(), palette().window());
    p.fillRect(rect(), QColor(0, 0, 0, m_dim));
}

void OverlayDialog::mousePressEvent(QMouseEvent* event)
{
    // Presses that no widget in the panel takes also arrive here, so the position decides.
    if (!m_keepOpen && !m_panel->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

void OverlayDialog::keyPressEvent(QKeyEvent* event)
{
    if (m_keepOpen && event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
