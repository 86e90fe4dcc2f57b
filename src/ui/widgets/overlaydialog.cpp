/*
 * Covers a window with a darkened picture of itself and puts the panel on top. The constructor
 * settles which window is covered; showEvent takes its picture and its place on the screen and
 * starts watching it, and hideEvent stops watching. Painting only draws the stored picture, so a
 * change on the page shows only after refreshBackdrop has run. Without a context there is no page:
 * the dialog is not placed over anything and is filled with the palette's window colour.
 */
#include "ui/widgets/overlaydialog.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A dialog of its own window standing over another window, not an overlay
// (which covers its window whole).
QWidget* smallDialogUnder(QWidget* context)
{
    QWidget* w = context ? context->window() : nullptr;
    if (!w || !qobject_cast<QDialog*>(w) || qobject_cast<OverlayDialog*>(w) || !w->parentWidget())
        return nullptr;
    return w;
}

} // namespace

QWidget* OverlayDialog::pageOf(QWidget* context)
{
    if (QWidget* under = smallDialogUnder(context))
        return under->parentWidget()->window();
    return context ? context->window() : nullptr;
}

OverlayDialog::OverlayDialog(QWidget* context, int dim, QWidget* parent)
    : QDialog(parent ? parent : context, Qt::FramelessWindowHint | Qt::Dialog)
    , m_page(pageOf(context))
    , m_under(smallDialogUnder(context))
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
    if (m_page) {
        m_backdrop = m_page->grab();
        if (m_under && m_under->isVisible()) {
            QPainter p(&m_backdrop);
            // grab() renders the page alone, not the dialog standing over it, so that one is
            // painted in at the distance between the two windows' origins on the screen.
            p.drawPixmap(m_under->mapToGlobal(QPoint(0, 0)) - m_page->mapToGlobal(QPoint(0, 0)), m_under->grab());
        }
    }
    update();
}

void OverlayDialog::showEvent(QShowEvent* event)
{
    if (m_page) {
        refreshBackdrop();
        const QRect page(m_page->mapToGlobal(QPoint(0, 0)), m_page->size());
        setGeometry(page);
        // The panel's middle on the middle of the dialog under it.
        if (m_under) {
            const QPoint shift = QRect(m_under->mapToGlobal(QPoint(0, 0)), m_under->size()).center() - page.center();
            // A margin on one side moves the centre of the remaining room by half its width, hence
            // the doubling: for a dialog 100 pixels right of the page's centre the left margin is
            // 200 and the right one 0.
            layout()->setContentsMargins(qMax(0, 2 * shift.x()), qMax(0, 2 * shift.y()), qMax(0, -2 * shift.x()),
                                         qMax(0, -2 * shift.y()));
        }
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
    // Update requests go to the top-level window, so watching the page alone also catches its
    // children. The flag joins requests that come before the timer fires into one new picture, and
    // the zero timer waits until the page has handled the event, which this filter sees first.
    if (watched == m_page && event->type() == QEvent::UpdateRequest && !m_backdropQueued && isVisible()) {
        m_backdropQueued = true;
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
    // A press the panel's widgets don't take passes up to the dialog, so the position has to be
    // tested; both it and the panel's geometry are in the dialog's coordinates.
    if (!m_keepOpen && !m_panel->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

void OverlayDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject on Escape, so the key is swallowed before it gets there.
    if (m_keepOpen && event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
