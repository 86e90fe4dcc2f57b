/*
 * Creates an empty menu with one fixed style sheet for the caller to fill; a given parent owns and
 * deletes it, while with a null parent the caller must.
 */
#include "ui/scanning/billmenu.h"

namespace billmenu {

QMenu* build(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("counterMenu"));
    menu->setStyleSheet(QStringLiteral(
        "QMenu { background: #f5f9ff; border: 1px solid #64b5f6; border-radius: 10px; padding: 4px; }"
        "QMenu::item { background: white; border-radius: 8px; min-height: 40px; padding: 4px 24px; margin: 2px;"
        " font-size: 12pt; }"
        "QMenu::item:selected { background: #e3f2fd; }"));
    return menu;
}

} // namespace billmenu
