#include "ui/counter/countermenu.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/returns/returnforms.h"
#include "ui/counter/productpickers.h"
#include "ui/counter/quoteimportdialog.h"
#include "ui/counter/reprintdialog.h"
#include "ui/counter/shop.h"
#include "ui/returns/returnentry.h"
#include "ui/scanning/billmenu.h"
#include "ui/shell/home.h"

#include <QAction>
#include <QDebug>

namespace countermenu {

QMenu* build(QWidget* parent)
{
    return billmenu::build(parent);
}

void fill(QMenu* menu)
{
    menu->clear();
    const auto add = [menu](const QString& text, int value) {
        QAction* action = menu->addAction(text);
        action->setData(value);
    };
    add(S::reprintbill(), Reprint);
    add(S::Returnproducts() + QStringLiteral(" / ") + S::salesbill(), Returns);
    add(S::importfrmdispprice(), ImportQuote);
    add(S::calculator(), Calculator);
    // The same Arabic text in every language.
    add(S::counterCancelReturn(), CancelReturn);
}

void handlePopupSelection(Shop& shop, int value)
{
    switch (value) {
    case Reprint:
        // The reprint tests its own right.
        reprintdialog::reprintfact(shop);
        return;
    case ImportQuote:
        quoteimportdialog::importQuoteDialog(shop);
        return;
    case Returns: {
        // The entry tests the return right.
        Shop* counter = &shop;
        returnentry::returnfactshop(&shop, shop.windowSize(), shop.isOn(), 0, shop.barcodeService(), [counter] {
            if (Status entered = returns::updatereturn(pos::sqldb(), counter->state()); !entered)
                qWarning().noquote() << "return mode:" << entered.failure().detail;
            counter->rebuild();
            // What the cashier types once the choice has closed goes into
            // the search field: a code keyed in by hand and Enter add its
            // line, as a scanned one does.
            counter->focusSearch();
        });
        return;
    }
    case Calculator:
        shop.pickers()->openCalculator();
        return;
    case CancelReturn:
        if (!Home::permitted(&shop, pos::salison8))
            return;
        returnentry::cancelReturnDialog(shop.returnSide());
        return;
    default:
        return;
    }
}

} // namespace countermenu
