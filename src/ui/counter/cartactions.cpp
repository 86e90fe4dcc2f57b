#include "ui/counter/cartactions.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/counter/cartedit.h"
#include "ui/counter/quickeditdialog.h"
#include "ui/counter/shop.h"
#include "ui/counter/stockdialogs.h"
#include "ui/home/home.h"

#include <optional>

namespace cartactions {

void editQuantity(Shop& shop, int row)
{
    counter::ShopState& state = shop.state();
    auto opened = counter::openQuantityEdit(pos::sqldb(), state, row);
    if (!opened) {
        shop.showFailure(opened.failure());
        return;
    }
    const counter::QuantityEdit edit = opened.value();

    std::optional<counter::QuantityDecision> decided;
    std::optional<Failure> failed;
    QuickEditDialog dialog(&shop, QStringLiteral("ادخل كمية"), edit.fieldText, true, shop.barcodeService(),
        [&](const QString& typed) {
            auto decision = counter::saveQuantity(pos::sqldb(), state, edit, typed);
            if (!decision) {
                failed = decision.failure();
                return true;
            }
            if (decision.value().outcome == counter::QuantityOutcome::Invalid)
                return false;
            decided = decision.value();
            return true;
        });
    dialog.exec();
    if (failed) {
        shop.showFailure(*failed);
        return;
    }
    if (!decided)
        return;

    switch (decided->outcome) {
    case counter::QuantityOutcome::Invalid:
    case counter::QuantityOutcome::Set:
        break;
    case counter::QuantityOutcome::Short:
        stockdialogs::showStockAlert(&shop);
        break;
    case counter::QuantityOutcome::AskPacks: {
        const QString text = S::LessQunt2() + QString::number(decided->packs) + QStringLiteral(" X ")
            + state.cartLines.at(row).unit();
        const bool open = stockdialogs::askPackOpening(&shop, text);
        state.searchController.text.clear();
        if (!open)
            break;
        if (Status done = counter::openPacksForQuantity(pos::sqldb(), state, edit, *decided); !done) {
            if (done.failure().key == QLatin1String("LessQunt"))
                stockdialogs::showShortage(&shop);
            else
                shop.showFailure(done.failure());
        }
        break;
    }
    }
    shop.rebuild();
}

void editPrice(Shop& shop, int row)
{
    counter::ShopState& state = shop.state();
    if (row < 0 || row >= state.cartLines.size())
        return;
    const bool permitted = counter::pricePermitted();
    std::optional<counter::PriceOutcome> outcome;
    std::optional<Failure> failed;
    QuickEditDialog dialog(&shop, QStringLiteral("تعديل  السعر"), counter::priceFieldText(state, row),
        state.allowPriceChange && permitted, shop.barcodeService(), [&](const QString& typed) {
            auto saved = counter::savePrice(pos::sqldb(), state, row, typed, permitted);
            if (!saved) {
                failed = saved.failure();
                return true;
            }
            if (saved.value() == counter::PriceOutcome::Invalid)
                return false;
            outcome = saved.value();
            return true;
        });
    dialog.exec();
    if (failed) {
        shop.showFailure(*failed);
        return;
    }
    if (outcome == counter::PriceOutcome::NotPermitted)
        Home::notacces(&shop);
    else if (outcome == counter::PriceOutcome::BelowCost)
        stockdialogs::showBelowCost(&shop);
    shop.rebuild();
}

} // namespace cartactions
