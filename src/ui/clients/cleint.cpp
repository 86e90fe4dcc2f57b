#include "ui/clients/cleint.h"

#include "base/helpers.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/settings/shopsettings.h"
#include "ui/home/home.h"
#include "ui/shared/hubtile.h"
#include "ui/shared/pagebar.h"
#include "ui/shared/snackbar.h"
#include "ui/shell/screens.h"

#include <QDate>
#include <QDebug>
#include <QEvent>
#include <QTime>

namespace {

using account::Guard;
using Text = QString (*)();

// The tiles from top to bottom. Adding a client, the opening balances and
// the debts list are tested without the login lock; the documents with the
// full test; the client list is open to everyone.
struct TileSpec {
    Text label;
    const char* picture;
    QColor accent;
};

const TileSpec tileSpecs[] = {
    {&S::Addamil, "assets/plus.png", QColor(0x2E7D32)},
    {&S::rasamil, "assets/mon.png", QColor(0x1565C0)},
    {&S::rasamil1, "assets/debt.png", QColor(0xC62828)},
    {&S::rasamil2, "assets/report.png", QColor(0x6A1B9A)},
    {&S::rasamil3, "assets/report.png", QColor(0xEF6C00)},
    {&S::disp1, "assets/sea.png", QColor(0x00838F)},
};

} // namespace

Cleint::Cleint(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Cleint"));

    getstore();
    getna();
    m_stamp.date = pos::arabicToEnglishNumbers(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    m_stamp.time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));

    m_bar = new PageBar(QString(), this);
    m_bar->setTitleAlignment(Qt::AlignCenter);

    const std::function<void()> actions[] = {
        [this] {
            if (Home::permitted(this, pos::salison27, Guard::WithoutLock))
                screens::push(this, ScreenId::Addcleint2);
        },
        [this] {
            if (Home::permitted(this, pos::salison30, Guard::WithoutLock))
                screens::push(this, ScreenId::Amilras);
        },
        [this] {
            if (Home::permitted(this, pos::salison29, Guard::WithoutLock))
                screens::push(this, ScreenId::Dimmamil);
        },
        [this] {
            if (Home::permitted(this, pos::salison40))
                openDebtsDocument();
        },
        [this] {
            if (Home::permitted(this, pos::salison40))
                openBalancesDocument();
        },
        [this] { screens::push(this, ScreenId::Showamil); },
    };

    for (int i = 0; i < 6; ++i) {
        const TileSpec& spec = tileSpecs[i];
        m_tiles.append(new HubTile(spec.accent, QString::fromLatin1(spec.picture), actions[i], this));
    }
    layOutHub(this, m_bar, m_tiles);

    retranslate();
}

HubTile* Cleint::tile(int number) const
{
    return m_tiles.value(number - 1);
}

void Cleint::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void Cleint::getstore()
{
    // A missing or unreadable settings row leaves the documents without a logo.
    auto s = settings::load(m_db);
    if (!s) {
        qWarning().noquote() << "clients hub: settings:" << s.failure().detail;
        return;
    }
    m_stamp.logo = s.value().store_image;
}

void Cleint::getna()
{
    auto read = clients::getna(m_db);
    if (!read) {
        qWarning().noquote() << "clients hub: positive balances:" << read.failure().detail;
        m_positiveFailure = read.failure();
        return;
    }
    m_positiveFailure.reset();
    m_positive = read.value();
}

void Cleint::openBalancesDocument()
{
    // The balances read when the hub opened; a read that failed prints no
    // empty list in their place.
    if (m_positiveFailure) {
        snackbar::showError(this, m_positiveFailure->userText());
        return;
    }
    clientdocuments::openBalancesDocument(this, m_positive, m_stamp);
}

void Cleint::openDebtsDocument()
{
    auto rows = clients::getClientData(m_db);
    if (!rows) {
        qWarning().noquote() << "clients hub: debts:" << rows.failure().detail;
        snackbar::showError(this, rows.failure().userText());
        return;
    }
    clientdocuments::openDebtsDocument(this, rows.value(), m_stamp);
}

void Cleint::retranslate()
{
    m_bar->setTitle(S::customers());
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setLabel(tileSpecs[i].label());
}
