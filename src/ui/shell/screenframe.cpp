/*
 * Gives a screen its common outer structure and leave guard. build() puts the body inside the
 * shortcut wrapper, lays that wrapper into the screen and returns an empty column for the caller
 * to fill.
 */
#include "ui/shell/screenframe.h"

#include "ui/shell/alternativeglobalshortcuts.h"
#include "ui/shell/navigator.h"

#include <QVBoxLayout>
#include <QWidget>

namespace screenframe {

Frame build(QWidget* screen, const QString& bodyName, std::function<void(int number)> runKey)
{
    Frame f;
    f.body = new QWidget;
    f.body->setObjectName(bodyName);
    f.body->setFocusPolicy(Qt::ClickFocus);
    f.body->setAttribute(Qt::WA_StyledBackground);
    // The selector names the body, so the background doesn't spread to its child widgets.
    f.body->setStyleSheet(QStringLiteral("QWidget#%1 { background: #f5f7fa; }").arg(bodyName));

    AlternativeGlobalShortcuts::Actions actions;
    // Actions count from 0 and keys from 1: entry 0 calls runKey(1), entry 6 runKey(7).
    for (int k = 0; k < 7; ++k)
        actions[size_t(k)] = [runKey, k] { runKey(k + 1); };
    f.keys = new AlternativeGlobalShortcuts(f.body, actions, AlternativeGlobalShortcuts::Scope::ScreenOnly, screen);
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(f.keys);

    f.column = new QVBoxLayout(f.body);
    f.column->setContentsMargins(0, 0, 0, 0);
    f.column->setSpacing(2);
    return f;
}

void guardLeaving(QWidget* screen, std::function<void()> requestLeave)
{
    // The screen must already sit on a navigator's page when this is called; otherwise no handler
    // is set.
    Navigator* nav = Navigator::of(screen);
    if (!nav)
        return;
    if (QWidget* page = nav->pageOf(screen))
        nav->setPopHandler(page, [requestLeave] {
            // False keeps the page in place, so leaving is up to requestLeave.
            requestLeave();
            return false;
        });
}

int barHeight(int screenHeight)
{
    // Whole-number division rounds down: a height of 768 gives 61, and at 600 or less the result
    // is 48.
    return qMax(48, screenHeight * 8 / 100);
}

} // namespace screenframe
