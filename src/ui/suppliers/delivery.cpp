#include "ui/suppliers/delivery.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "ui/home/home.h"
#include "ui/shared/hubtile.h"
#include "ui/shared/pagebar.h"
#include "ui/shared/snackbar.h"
#include "ui/shell/screens.h"

#include <QDebug>
#include <QEvent>

namespace {

using Text = QString (*)();

QString owedTileText()
{
    return QStringLiteral("المبالغ المتبقية للموردين -تقرير");
}

QString owingTileText()
{
    return QStringLiteral("الموردين المتبقي عندهم أرصدة -تقرير");
}

QString listTileText()
{
    return QStringLiteral("عرض المورديين");
}

// The tiles from top to bottom.
struct TileSpec {
    Text label;
    const char* picture;
    QColor accent;
};

const TileSpec tileSpecs[] = {
    {&S::Addnsup, "assets/plus.png", QColor(0x2E7D32)},
    {&S::OpeningBalancesForSuppliers, "assets/mon.png", QColor(0x1565C0)},
    {&S::RemainingAmountsForSuppliersFromCreditInvoices, "assets/deldeb.png", QColor(0xC62828)},
    {&owedTileText, "assets/report.png", QColor(0x6A1B9A)},
    {&owingTileText, "assets/report.png", QColor(0xEF6C00)},
    {&listTileText, "assets/sea.png", QColor(0x00838F)},
};

} // namespace

Delivery::Delivery(QWidget* parent)
    : QWidget(parent)
    , m_stamp(supplierdocuments::Stamp::now())
{
    setObjectName(QStringLiteral("Delivery"));

    (void)readFigures();

    m_bar = new PageBar(QString(), this);
    m_bar->setTitleAlignment(Qt::AlignCenter);

    const std::function<void()> actions[] = {
        [this] {
            if (Home::permitted(this, pos::salison22))
                screens::push(this, ScreenId::Addresc);
        },
        [this] {
            if (Home::permitted(this, pos::salison25))
                screens::push(this, ScreenId::Rasresc);
        },
        [this] {
            if (Home::permitted(this, pos::salison24))
                screens::push(this, ScreenId::Dimmmoard);
        },
        [this] {
            if (Home::permitted(this, pos::salison40))
                openOwedDocument();
        },
        [this] {
            if (Home::permitted(this, pos::salison40))
                openOwingDocument();
        },
        [this] { screens::push(this, ScreenId::showmoard); },
    };

    for (int i = 0; i < 6; ++i) {
        const TileSpec& spec = tileSpecs[i];
        m_tiles.append(new HubTile(spec.accent, QString::fromLatin1(spec.picture), actions[i], this));
    }
    layOutHub(this, m_bar, m_tiles);

    retranslate();
}

HubTile* Delivery::tile(int number) const
{
    return m_tiles.value(number - 1);
}

void Delivery::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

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

void Delivery::openOwedDocument()
{
    if (const Status read = readFigures(); !read) {
        snackbar::showError(this, read.failure().userText());
        return;
    }
    supplierdocuments::openOwedDocument(this, m_figures.owed, m_stamp);
}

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

void Delivery::retranslate()
{
    m_bar->setTitle(S::suppliers());
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setLabel(tileSpecs[i].label());
}
