#include "ui/scanning/searchfocus.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

SearchFocus::SearchFocus(QWidget* screen, QLineEdit* field, QObject* parent)
    : QObject(parent)
    , m_screen(screen)
    , m_field(field)
{
    screen->installEventFilter(this);
}

SearchFocus::~SearchFocus()
{
    if (m_screen)
        m_screen->removeEventFilter(this);
    if (m_window)
        m_window->removeEventFilter(this);
}

void SearchFocus::watchWindow()
{
    // The screen is put into its window after it is made.
    QWidget* window = m_screen->window();
    if (window == m_window || window == m_screen)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    m_window->installEventFilter(this);
}

void SearchFocus::restore()
{
    if (!m_screen || !m_field || !m_screen->isVisible() || !m_field->isEnabled())
        return;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    const QWidget* focused = QApplication::focusWidget();
    if (focused && qobject_cast<const QLineEdit*>(focused) && m_screen->isAncestorOf(focused) && focused->isVisible())
        return;
    m_field->setFocus(Qt::OtherFocusReason);
}

void SearchFocus::restoreSoon()
{
    if (m_queued)
        return;
    m_queued = true;
    // Once the event that showed the screen, or closed the dialog, has
    // ended, and the focus it moves has moved.
    QTimer::singleShot(0, this, [this] {
        m_queued = false;
        restore();
    });
}

bool SearchFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_screen)
        return false;
    if (watched == m_screen && event->type() == QEvent::Show) {
        watchWindow();
        // At once, so that the window's first focus is the field's: a key
        // typed before the next turn of the loop lands in it.
        restore();
        restoreSoon();
    } else if (event->type() == QEvent::WindowUnblocked
               && (watched == m_window || (watched == m_screen && m_screen->isWindow()))) {
        restoreSoon();
    }
    return false;
}
