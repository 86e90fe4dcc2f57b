#include "ui/clients/cleint.h"

#include "base/helpers.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/settings/shopsettings.h"
#include "ui/shell/screens.h"
#include "ui/widgets/snackbar.h"

#include <QDate>
#include <QDebug>
#include <QTime>

Cleint::Cleint(QWidget* parent)
    : PartyHub("Cleint", &S::customers, parent)
{
    getstore();
    getna();
    m_stamp.date = pos::arabicToEnglishNumbers(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    m_stamp.time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));

    // Adding a client, the opening balances and the debts list are tested
    // without the login lock; the documents with the full test; the client
    // list is open to everyone.
    using account::Guard;
    setTiles({
        {&S::Addamil, "assets/plus.png", QColor(0x2E7D32), &pos::salison27, Guard::WithoutLock,
         [this] { screens::push(this, ScreenId::Addcleint2); }},
        {&S::rasamil, "assets/mon.png", QColor(0x1565C0), &pos::salison30, Guard::WithoutLock,
         [this] { screens::push(this, ScreenId::Amilras); }},
        {&S::rasamil1, "assets/debt.png", QColor(0xC62828), &pos::salison29, Guard::WithoutLock,
         [this] { screens::push(this, ScreenId::Dimmamil); }},
        {&S::rasamil2, "assets/report.png", QColor(0x6A1B9A), &pos::salison40, Guard::Standard,
         [this] { openDebtsDocument(); }},
        {&S::rasamil3, "assets/report.png", QColor(0xEF6C00), &pos::salison40, Guard::Standard,
         [this] { openBalancesDocument(); }},
        {&S::disp1, "assets/sea.png", QColor(0x00838F), nullptr, Guard::Standard,
         [this] { screens::push(this, ScreenId::Showamil); }},
    });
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
