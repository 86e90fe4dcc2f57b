/*
 * Sets up the shared debts screen for clients and adds the reminder and the report. clientSide
 * fills a description with functions, texts and sizes, and the base class is built from it.
 * Reports read the invoices afresh, whereas the stamp is taken once at construction and reused for
 * each document.
 */
#include "ui/clients/dimmamil.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "data/startup/seeds.h"
#include "domain/clients/clientdebts.h"
#include "ui/clients/belvoqposdialog.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>

namespace {

QString searchHint()
{
    return S::clientSearch();
}

// Runs as the argument of the base constructor, before the screen exists, so it opens a database
// object of its own instead of calling db().
PartyDebtsSide clientSide()
{
    // The decimal places of the amounts, as the settings hold them now.
    SqlDb db;
    // A failure is only logged; the screen still opens with the decimal places already in
    // pos::decimalplaces.
    if (Status loaded = startup::getNOP(db); !loaded)
        qWarning().noquote() << "client debts: decimal places:" << loaded.failure().detail;

    PartyDebtsSide side;
    side.screenName = "Dimmamil";
    side.logName = "client debts";
    // This must create a ClientDebtsModel, because Dimmamil::model() casts to that type without a
    // check.
    side.model = [](QObject* parent) { return new ClientDebtsModel(parent); };
    side.read = &clients::debtorRows;
    side.title = &S::rasamil1;
    side.searchHint = &searchHint;
    side.menuTexts[0] = &S::REPORT;
    side.menuTexts[1] = &S::Reptintre;
    side.menuTexts[2] = &S::Reptintre1;
    side.forClients = true;
    side.settlement = ScreenId::Tasdidfacts;
    side.searchPointSize = 12;
    side.listPointSize = 16;
    side.headerPointSize = 14;
    side.menuStyle = QStringLiteral("QMenu { font-size: 13pt; } QMenu::item { padding: 8px 28px; }");
    side.menuButtonStyle = QStringLiteral("QToolButton::menu-indicator { image: none; }");
    side.menuButtonMinimum = QSize(44, 44);
    side.remindsByMessage = true;
    side.emptyText = S::noData();
    side.totalCaption = S::clientTotalCaption();
    side.searchTakesFocus = true;
    return side;
}

} // namespace

// The stamp is a member, so it is initialised after the base class, when db() can be used.
Dimmamil::Dimmamil(QWidget* parent)
    : PartyDebtsScreen(clientSide(), parent)
    , m_stamp(clientdocuments::Stamp::now(db()))
{
}

// Entry by row number: a row the model doesn't know gives null and opens nothing.
void Dimmamil::openReminder(int row)
{
    if (const parties::DebtRow* r = model()->rowAt(row))
        openReminder(*r);
}

void Dimmamil::openReminder(const parties::DebtRow& row)
{
    // The amount is worked out at the click from the row's total, the client's figure read now by
    // getRasif, and the shop's decimal places.
    const double debt = clients::reminderDebt(row.tot, clients::getRasif(db(), row.id), pos::decimalplaces);
    auto* dialog = new BelvoqPosDialog(this, row.name, row.phone.value_or(QString()), debt);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void Dimmamil::openReport()
{
    // The invoices as they stand now, whatever the search.
    auto remaining = clients::gellalldinamil(db());
    // On a failed read no document is opened, and the user sees the error on this screen.
    if (!remaining) {
        qWarning().noquote() << "client debts: remaining amounts:" << remaining.failure().detail;
        snackbar::showError(this, remaining.failure().userText());
        return;
    }
    clientdocuments::openRemainingDocument(this, remaining.value(), m_stamp);
}
