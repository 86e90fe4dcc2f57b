#pragma once

#include "domain/account/startpage.h"
#include "ui/shell/screens.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// What the home screen opens: its eight feature cards, the entries of its
// drawer and the start pages, each with the flag that guards it. A screen
// built later only replaces its entry in the screen table.
namespace homeentries {

using Text = QString (*)();

struct Card {
    Text label;
    QString image;   // asset name
    QColor color;    // accent
    const bool* flag;
    ScreenId screen; // Shop and NewBuyScreen open with id 0: a new sale or purchase
};

// In grid order: in a right-to-left layout the first stands top right.
const QList<Card>& cards();

enum class Guard {
    None,       // open to everyone
    Flag,       // the permission test with `flag`
    AdminOnly,  // the permission test without a flag
};

enum class Action {
    Push,       // push `screen`
    Update,     // the update entry: newer version or up to date
    Help,       // start the remote-support program
    Account,    // sign the shop's online account in or out
};

struct DrawerEntry {
    Text title;
    QString icon;    // asset name
    Guard guard;
    const bool* flag;
    Action action;
    ScreenId screen;
};

const QList<DrawerEntry>& drawerEntries();

// The screen of a start page (not None).
ScreenId screenOf(account::StartPage page);

// The nine start-page names the settings screen offers, in the current
// language; a name's position is the code stored in `initalpage`.
QStringList startPageNames();

} // namespace homeentries
