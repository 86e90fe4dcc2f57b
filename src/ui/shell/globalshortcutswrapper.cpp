/*
 * Answers F1 and F2 with fixed messages on behalf of the screen it holds. Qt offers a key to the
 * focused widget first and then to its parents, so this widget gets the keys its child left
 * unused.
 */
#include "ui/shell/globalshortcutswrapper.h"

#include "base/texts/s.h"
#include "ui/widgets/dialogs.h"

#include <QKeyEvent>
#include <QVBoxLayout>

GlobalShortcutsWrapper::GlobalShortcutsWrapper(QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
{
    setObjectName(QStringLiteral("GlobalShortcutsWrapper"));
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

void GlobalShortcutsWrapper::keyPressEvent(QKeyEvent* event)
{
    // A held key must not open a second message; the base class ignores the event, which passes it
    // on to the parent.
    if (event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_F1:
        handleF1();
        break;
    case Qt::Key_F2:
        handleF2();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void GlobalShortcutsWrapper::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Takes the focus only when no widget inside has claimed it, so a field of the child keeps its
    // own.
    if (!focusWidget())
        setFocus();
}

void GlobalShortcutsWrapper::handleF1()
{
    dialogs::showMessage(this, S::helpKeyTitle(),
        S::helpKeyText(), S::closeButton());
}

void GlobalShortcutsWrapper::handleF2()
{
    dialogs::showMessage(this, S::renameKeyTitle(),
        S::renameKeyText(), S::closeButton());
}
