/*
 * Runs the report menu and, when asked for, the sale-price menu after it. `open` holds the context
 * for as long as either dialog runs, and the entries' actions refer to it and hand it to `run`,
 * which builds the document and opens the result.
 */
#include "ui/catalogue/productreportsmenu.h"

#include "base/texts/s.h"
#include "ui/shell/loadingdialogmanager.h"
#include "ui/widgets/openwritten.h"
#include "ui/widgets/reportmenudialog.h"

namespace productreportsmenu {
namespace {

using namespace productreports;

// One body serves both menus: the type of `entry` selects the matching `build` overload.
template <typename EntryKind>
void run(QWidget* menu, EntryKind entry, ReportContext& context)
{
    openwritten::open(menu,
                      LoadingDialogManager::runWithLoadingDialog(
                          menu, [&] { return build(entry, context); }, S::reportBeingPrepared()),
                      QStringLiteral("product report"));
}

} // namespace

void open(QWidget* list, ReportContext context)
{
    // Set by the sale-price action and read once the main menu has closed. The inner block
    // destroys that dialog before the second one is made.
    bool salePrices = false;
    {
        QList<ReportMenuDialog::Entry> entries;
        for (MainEntry e : {MainEntry::Stocktaking, MainEntry::SalePrices, MainEntry::AtCost, MainEntry::WithExpiry,
                            MainEntry::OutOfStock, MainEntry::OutOfStockAtCost, MainEntry::Expired,
                            MainEntry::LastPurchases, MainEntry::Frozen, MainEntry::Available}) {
            if (e == MainEntry::SalePrices) {
                entries.append({mainText(e), [&salePrices](ReportMenuDialog& menu) {
                                    salePrices = true;
                                    menu.accept();
                                }});
            } else {
                // `e` is copied because it changes with each turn of the loop; `context` can be a
                // reference because `exec` returns before `open` does.
                entries.append({mainText(e), [e, &context](ReportMenuDialog& menu) { run(&menu, e, context); }});
            }
        }
        ReportMenuDialog menu(list, S::REPORT(), entries);
        menu.exec();
    }
    // Closing the main menu in another way leaves the flag false and ends here.
    if (!salePrices)
        return;
    QList<ReportMenuDialog::Entry> entries;
    for (SaleEntry e : {SaleEntry::Price1, SaleEntry::Price2, SaleEntry::Price3, SaleEntry::Price1Only,
                        SaleEntry::Price2Only, SaleEntry::Price3Only, SaleEntry::ThreePrices,
                        SaleEntry::ThreePricesAndCost, SaleEntry::Price1WithTax})
        entries.append({saleText(e), [e, &context](ReportMenuDialog& menu) { run(&menu, e, context); }});
    ReportMenuDialog menu(list, S::catalogue_reportSalePrices(), entries);
    menu.exec();
}

} // namespace productreportsmenu
