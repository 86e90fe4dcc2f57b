/*
 * Sets up the supplier hub's tiles and opens its two documents. The figures are read once at
 * construction and again on a document tap, so m_figures is a store that each tap refreshes before
 * its document is opened. Both documents receive the same m_stamp.
 */
#include "ui/suppliers/delivery.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "ui/shell/screens.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>

// The stamp is taken once, when the hub is built. A failed first read is logged and does not keep
// the hub from opening.
Delivery::Delivery(QWidget* parent)
    : PartyHub("Delivery", &S::suppliers, parent)
    , m_stamp(supplierdocuments::Stamp::now())
{
    (void)readFigures();

    using account::Guard;
    setTiles({
        {&S::Addnsup, "assets/plus.png", QColor(0x2E7D32), &pos::salison22, Guard::Standard,
         [this] { screens::push(this, ScreenId::Addresc); }},
        {&S::OpeningBalancesForSuppliers, "assets/mon.png", QColor(0x1565C0), &pos::salison25, Guard::Standard,
         [this] { screens::push(this, ScreenId::Rasresc); }},
        {&S::RemainingAmountsForSuppliersFromCreditInvoices, "assets/deldeb.png", QColor(0xC62828),
         &pos::salison24, Guard::Standard, [this] { screens::push(this, ScreenId::Dimmmoard); }},
        {[] { return S::supplierRestReport(); }, "assets/report.png", QColor(0x6A1B9A),
         &pos::salison40, Guard::Standard, [this] { openOwedDocument(); }},
        {[] { return S::supplierBalancesReport(); }, "assets/report.png", QColor(0xEF6C00),
         &pos::salison40, Guard::Standard, [this] { openOwingDocument(); }},
        {[] { return S::supplierShowAll(); }, "assets/sea.png", QColor(0x00838F), nullptr, Guard::Standard,
         [this] { screens::push(this, ScreenId::showmoard); }},
    });
}

// On failure m_figures keeps its earlier content and the caller gets the failure, already logged.
Status Delivery::readFigures()
{
    auto read = suppliers::hubFigures(m_db);
    if (!read) {
        qWarning().noquote() << "supplier hub: figures:" << read.failure().detail;
        return read.failure();
    }
    m_figures = read.value();
    return {};
}

// Reads all the figures again but passes on only the owed part; a failed read opens no document.
void Delivery::openOwedDocument()
{
    if (const Status read = readFigures(); !read) {
        snackbar::showError(this, read.failure().userText());
        return;
    }
    supplierdocuments::openOwedDocument(this, m_figures.owed, m_stamp);
}

// Reads the owing suppliers alone and replaces just that part of m_figures, leaving the others as
// last read.
void Delivery::openOwingDocument()
{
    auto owing = suppliers::aa(m_db);
    if (!owing) {
        qWarning().noquote() << "supplier hub: owing suppliers:" << owing.failure().detail;
        snackbar::showError(this, owing.failure().userText());
        return;
    }
    m_figures.owing = owing.value();
    supplierdocuments::openOwingDocument(this, m_figures.owing, m_stamp);
}
