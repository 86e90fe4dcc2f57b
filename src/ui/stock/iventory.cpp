/*
 * Builds the stock hub from one table, tileSpecs, which gives each tile its tool, label, picture,
 * colour and screen. A tap goes to openTile, which tests the permission for the tool and then
 * pushes the screen found in the table. The labels are read again on a language change, by
 * position, so m_tiles must keep the order of the table.
 */
#include "ui/stock/iventory.h"

#include "base/texts/s.h"
#include "ui/products/sectionparts.h"
#include "ui/shell/home.h"
#include "ui/shell/pagebar.h"
#include "ui/shell/screens.h"
#include "ui/widgets/hubtile.h"

#include <QEvent>

namespace {

using stock::HubTool;
using Text = QString (*)();

QString spreadsheetTileText()
{
    return S::stock_importFromExcel();
}

// The label is a function rather than a text, so that retranslate can call it again in the new
// language.
struct TileSpec {
    HubTool tool;
    Text label;
    const char* picture;
    QColor accent;
    ScreenId screen;
};

// From top to bottom.
const TileSpec tileSpecs[] = {
    {HubTool::AddProduct, &S::addnprd, "assets/plus.png", QColor(0x2E7D32), ScreenId::AddProductesModern},
    {HubTool::ShowProducts, &S::disp3, "assets/loupe.png", QColor(0x1565C0), ScreenId::Myprd},
    {HubTool::Categories, &S::Addnclas, "assets/plus.png", QColor(0x6A1B9A), ScreenId::Addclass},
    {HubTool::PriceChange, &S::EditProductPrices, "assets/revert.png", QColor(0xEF6C00), ScreenId::Editprix2},
    {HubTool::Spreadsheets, &spreadsheetTileText, "assets/excel.png", QColor(0x00838F), ScreenId::exc},
    {HubTool::Basket, &S::DeletedProductBasket, "assets/dele.png", QColor(0xC62828), ScreenId::Deletedprod},
};

} // namespace

Iventory::Iventory(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Iventory"));

    m_bar = static_cast<PageBar*>(sectionparts::titleBar(S::stock(), QStringLiteral("assets/san.png"), 40, this));

    for (const TileSpec& spec : tileSpecs) {
        const HubTool which = spec.tool;
        m_tiles.append(new HubTile(spec.accent, QString::fromLatin1(spec.picture), [this, which] { openTile(which); },
                                   this));
    }
    layOutHub(this, m_bar, m_tiles);

    retranslate();
}

// Numbers start at 1: tile(1) is index 0, and a number outside the hub, such as 7, gives a null
// pointer.
HubTile* Iventory::tile(int number) const
{
    return m_tiles.value(number - 1);
}

// The permission is tested at each call, not when the tiles are built; a refused tool shows the
// notice and pushes no screen.
void Iventory::openTile(stock::HubTool which)
{
    if (!stock::allowed(which)) {
        Home::notacces(this);
        return;
    }
    for (const TileSpec& spec : tileSpecs) {
        if (spec.tool == which)
            screens::push(this, spec.screen);
    }
}

void Iventory::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void Iventory::retranslate()
{
    m_bar->setTitle(S::stock());
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setLabel(tileSpecs[i].label());
}
