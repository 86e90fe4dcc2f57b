/*
 * Routes F1 to F7 from anywhere in the application to the screens that registered for them. One
 * event filter on the application sees a key press before the target widget does and offers it to
 * the registered wrappers; a wrapper registers itself when built and unregisters when destroyed.
 * Each one decides by its scope whether the target is its own, and runs the matching action if so.
 * The press is swallowed when at least one wrapper took it.
 */
#include "ui/shell/alternativeglobalshortcuts.h"

#include "ui/shell/navigator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// One filter on the application passes every key-down to every wrapper.
class FunctionKeyDispatcher : public QObject {
public:
    static FunctionKeyDispatcher& instance()
    {
        // The first wrapper built creates the filter, so the QApplication must exist by then.
        static auto* dispatcher = [] {
            auto* d = new FunctionKeyDispatcher;
            qApp->installEventFilter(d);
            return d;
        }();
        return *dispatcher;
    }

    void add(AlternativeGlobalShortcuts* w) { m_wrappers.append(w); }
    void remove(AlternativeGlobalShortcuts* w) { m_wrappers.removeAll(w); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt also delivers a key press to the native window object, which is not a widget; without
        // the widget test one press could run an action twice.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat() || key->key() < Qt::Key_F1 || key->key() > Qt::Key_F7)
            return false;
        bool handled = false;
        // A wrapper's action may open a dialog or close a screen: walk a copy.
        const QList<QPointer<AlternativeGlobalShortcuts>> wrappers(m_wrappers.cbegin(), m_wrappers.cend());
        // An action may destroy a wrapper further down the copy; its guarded pointer is then null
        // and is skipped.
        for (const auto& w : wrappers) {
            if (w && w->handle(key->key(), static_cast<QWidget*>(watched)))
                handled = true;
        }
        return handled;
    }

private:
    QList<AlternativeGlobalShortcuts*> m_wrappers;
};

// Climbs parentWidget() across window borders, where isAncestorOf() stops at the window, so a
// dialog parented to the screen counts as inside it.
bool leadsTo(const QWidget* w, const QWidget* ancestor)
{
    for (; w; w = w->parentWidget()) {
        if (w == ancestor)
            return true;
    }
    return false;
}

} // namespace

AlternativeGlobalShortcuts::AlternativeGlobalShortcuts(QWidget* child, Actions actions, Scope scope, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_actions(std::move(actions))
    , m_scope(scope)
{
    for (const Action& a : m_actions)
        Q_ASSERT(a);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    FunctionKeyDispatcher::instance().add(this);
}

AlternativeGlobalShortcuts::~AlternativeGlobalShortcuts()
{
    FunctionKeyDispatcher::instance().remove(this);
}

void AlternativeGlobalShortcuts::setActions(Actions actions)
{
    m_actions = std::move(actions);
}

bool AlternativeGlobalShortcuts::handle(int key, QWidget* target)
{
    if (key < Qt::Key_F1 || key > Qt::Key_F7 || !reaches(target))
        return false;
    // Qt numbers the function keys in sequence, so F3 gives index 2. The copy keeps the function
    // alive while it runs, even if it calls setActions() or destroys this wrapper.
    const Action action = m_actions[size_t(key - Qt::Key_F1)];
    if (action)
        action();
    return true;
}

bool AlternativeGlobalShortcuts::reaches(QWidget* target) const
{
    if (m_scope == Scope::Everywhere)
        return true;
    // With no navigator found, the target alone decides.
    const Navigator* nav = Navigator::of(this);
    if (nav && !nav->isOnTop(this))
        return false;
    if (m_scope == Scope::OnTop)
        return leadsTo(target, this);
    // The screen itself: a dialog is a window of its own, so a target in it
    // is not inside this widget.
    return target == this || isAncestorOf(target);
}
