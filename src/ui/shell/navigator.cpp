/*
 * Keeps a list of pages beside a stacked layout and moves both together; the list decides which
 * page is on top. Pages enter through showPage() or replace() and leave through removePage(),
 * which also drops their pop handler. A back key runs maybePop(), which asks the page's handler
 * and then calls pop(), where the last-page guard has its say; changed() follows once list and
 * layout agree.
 */
#include "ui/shell/navigator.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QStackedLayout>

Navigator::Navigator(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QStackedLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

Navigator::~Navigator()
{
    // The pages die after this object's members: stop watching them first.
    for (const Handler& h : std::as_const(m_popHandlers))
        disconnect(h.watch);
    m_popHandlers.clear();
}

Navigator* Navigator::of(const QWidget* context)
{
    for (const QWidget* w = context; w; w = w->parentWidget()) {
        if (auto* nav = qobject_cast<Navigator*>(const_cast<QWidget*>(w)))
            return nav;
    }
    return nullptr;
}

void Navigator::push(QWidget* page)
{
    m_pages.append(page);
    showPage(page);
    Q_EMIT changed();
}

void Navigator::replace(const QWidget* from, QWidget* page)
{
    // A `from` that lies in no page of this navigator counts as null: the top page is replaced.
    QWidget* old = from ? pageOf(from) : nullptr;
    if (!old)
        old = top();
    if (!old) {
        push(page);
        return;
    }
    // Only the slot changes hands: with pages A, B, C and A replaced, `at` is 0 and not 2, so C
    // stays shown.
    const int at = int(m_pages.indexOf(old));
    m_pages[at] = page;
    m_layout->addWidget(page);
    if (at == m_pages.size() - 1)
        m_layout->setCurrentWidget(page);
    removePage(old);
    focusTop();
    Q_EMIT changed();
}

void Navigator::pushAndRemoveAll(QWidget* page)
{
    // `page` must not be on the stack yet, because each page of the old list is deleted below.
    const QList<QWidget*> old = m_pages;
    m_pages = {page};
    showPage(page);
    for (QWidget* p : old)
        removePage(p);
    Q_EMIT changed();
}

bool Navigator::pop()
{
    QWidget* page = top();
    if (!page)
        return false;
    // The guard is asked just for a single remaining page; with no guard set, that page goes
    // unasked.
    if (m_pages.size() == 1 && m_lastPageGuard && !m_lastPageGuard(page))
        return false;
    m_pages.removeLast();
    removePage(page);
    if (QWidget* below = top())
        m_layout->setCurrentWidget(below);
    focusTop();
    Q_EMIT changed();
    if (m_pages.isEmpty())
        Q_EMIT lastPagePopped();
    return true;
}

bool Navigator::maybePop()
{
    QWidget* page = top();
    if (!page)
        return false;
    const auto it = m_popHandlers.constFind(page);
    if (it != m_popHandlers.constEnd() && it->fn && !it->fn())
        return false;
    return pop();
}

void Navigator::setPopHandler(QWidget* page, PopHandler handler)
{
    dropPopHandler(page);
    // The key is a bare address: without this watch, a page deleted elsewhere would leave its
    // handler to a later widget at the same address.
    const auto watch = connect(page, &QObject::destroyed, this, [this, page] { m_popHandlers.remove(page); });
    m_popHandlers.insert(page, Handler{std::move(handler), watch});
}

void Navigator::setLastPageGuard(LastPageGuard guard)
{
    m_lastPageGuard = std::move(guard);
}

QWidget* Navigator::top() const
{
    return m_pages.isEmpty() ? nullptr : m_pages.last();
}

QWidget* Navigator::pageOf(const QWidget* w) const
{
    for (; w; w = w->parentWidget()) {
        // A removed page stays a child until its deferred deletion, so being in the list is tested
        // too.
        if (w->parentWidget() == this && m_pages.contains(const_cast<QWidget*>(w)))
            return const_cast<QWidget*>(w);
    }
    return nullptr;
}

bool Navigator::isOnTop(const QWidget* w) const
{
    QWidget* page = pageOf(w);
    return page && page == top();
}

void Navigator::showPage(QWidget* page)
{
    m_layout->addWidget(page);
    m_layout->setCurrentWidget(page);
    focusTop();
}

void Navigator::dropPopHandler(const QWidget* page)
{
    const auto it = m_popHandlers.find(page);
    if (it == m_popHandlers.end())
        return;
    disconnect(it->watch);
    m_popHandlers.erase(it);
}

void Navigator::removePage(QWidget* page)
{
    dropPopHandler(page);
    m_layout->removeWidget(page);
    page->hide();
    // Deferred, because the call may come from a slot of this very page.
    page->deleteLater();
}

void Navigator::focusTop()
{
    QWidget* page = top();
    if (!page)
        return;
    if (QWidget* inside = page->focusWidget(); inside && inside->isVisibleTo(page))
        inside->setFocus();
    else
        page->setFocus();
}

bool Navigator::isBackKey(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Back))
        return true;
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier)
        return false;
    return event.key() == Qt::Key_Escape || event.key() == Qt::Key_Backspace;
}

// Key repeats are not taken, so a held key leaves one page and not several.
void Navigator::keyPressEvent(QKeyEvent* event)
{
    // Only keys the page left alone come here: a field keeps its Backspace,
    // a list its Escape.
    if (m_pages.size() > 1 && !event->isAutoRepeat() && isBackKey(*event)) {
        event->accept();
        maybePop();
        return;
    }
    QWidget::keyPressEvent(event);
}
