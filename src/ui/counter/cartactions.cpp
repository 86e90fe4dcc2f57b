/*
 * Runs the quantity and price edits of a cart line, and the question that takes lines of vanished
 * products out of the cart. Both edits follow one path: a QuickEditDialog passes the typed text to
 * a callback, the callback lets the counter functions save it, and the outcome comes back through
 * local optionals. Only after exec() returns does the function show notices over the shop and
 * rebuild it. Input errors are the exception and appear inside the dialog.
 */
#include "ui/counter/cartactions.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/counter/cartedit.h"
#include "ui/counter/shop.h"
#include "ui/counter/stockdialogs.h"
#include "ui/scanning/quickeditdialog.h"
#include "ui/shell/home.h"
#include "ui/widgets/dialogs.h"

#include <QDebug>
#include <QMessageBox>
#include <QPushButton>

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

    // The callback fills these by reference and they are read after exec(). If both are still
    // empty, the dialog ended without a saved entry.
    std::optional<counter::QuantityDecision> decided;
    std::optional<Failure> failed;
    // The callback refers to the dialog that is being constructed in this same statement, so it
    // must not run before the constructor has finished.
    QuickEditDialog dialog(&shop, S::counterEnterQuantity(), edit.fieldText, true, shop.barcodeService(),
        [&](const QString& typed) {
            auto decision = counter::saveQuantity(pos::sqldb(), state, edit, typed);
            if (!decision) {
                // A failed save is kept and answered with true, so its message appears on the shop
                // after the dialog and not as an input error in it.
                failed = decision.failure();
                return true;
            }
            if (decision.value().outcome == counter::QuantityOutcome::Invalid) {
                dialog.showError(S::quantityNotValid());
                return false;
            }
            if (decision.value().outcome == counter::QuantityOutcome::TooLarge) {
                dialog.showError(S::numberTooLarge());
                return false;
            }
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
    // Invalid and TooLarge do not arrive here, because the callback returns before storing them in
    // decided.
    case counter::QuantityOutcome::Invalid:
    case counter::QuantityOutcome::TooLarge:
    case counter::QuantityOutcome::Set:
        break;
    case counter::QuantityOutcome::Short:
        stockdialogs::showStockAlert(&shop);
        break;
    case counter::QuantityOutcome::AskPacks: {
        // With 2 packs and a line whose unit is box, the question ends in "2 X box".
        const QString text = S::LessQunt2() + QString::number(decided->packs) + QStringLiteral(" X ")
            + state.cartLines.at(row).unit();
        const bool open = stockdialogs::askPackOpening(&shop, text);
        // The search text is cleared whichever way the question was answered.
        state.searchController.text.clear();
        if (!open)
            break;
        if (Status done = counter::openPacksForQuantity(pos::sqldb(), state, edit, *decided); !done) {
            // A shortage has its own notice, recognised by the failure's key; other failures take
            // the general path.
            if (done.failure().key == QLatin1String("LessQunt"))
                stockdialogs::showShortage(&shop);
            else
                shop.showFailure(done.failure());
        }
        break;
    }
    }
    // Also reached when opening packs was declined or failed, so the table shows the state as it
    // now is.
    shop.rebuild();
}

void editPrice(Shop& shop, int row)
{
    counter::ShopState& state = shop.state();
    if (row < 0 || row >= state.cartLines.size())
        return;
    // Read once, so the dialog's flag and the later save work from the same permission even if it
    // changes while the dialog is open.
    const bool permitted = counter::pricePermitted();
    std::optional<counter::PriceOutcome> outcome;
    std::optional<Failure> failed;
    QuickEditDialog dialog(&shop, S::counterEditPrice(), counter::priceFieldText(state, row),
        state.allowPriceChange && permitted, shop.barcodeService(), [&](const QString& typed) {
            auto saved = counter::savePrice(pos::sqldb(), state, row, typed, permitted);
            if (!saved) {
                failed = saved.failure();
                return true;
            }
            if (saved.value() == counter::PriceOutcome::Invalid) {
                dialog.showError(S::priceNotValid());
                return false;
            }
            if (saved.value() == counter::PriceOutcome::TooLarge) {
                dialog.showError(S::numberTooLarge());
                return false;
            }
            outcome = saved.value();
            return true;
        });
    dialog.exec();
    if (failed) {
        shop.showFailure(*failed);
        return;
    }
    // An empty optional equals neither value, so a dismissed dialog shows no notice and goes
    // straight to the rebuild.
    if (outcome == counter::PriceOutcome::NotPermitted)
        Home::notacces(&shop);
    else if (outcome == counter::PriceOutcome::BelowCost)
        stockdialogs::showBelowCost(&shop);
    shop.rebuild();
}

bool offerRemovingGoneProducts(QWidget* parent, SqlDb& db, counter::ShopState& state, const Failure& failure)
{
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("productGoneQuestion"));
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(S::alert());
    box.setText(failure.userText());
    QPushButton* remove = box.addButton(S::removeFromCart(), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(S::Cancel(), QMessageBox::RejectRole);
    box.setDefaultButton(remove);
    box.setEscapeButton(keep);
    box.exec();
    // Only the remove button itself leads on. Escape counts as keep, so closing the question
    // without choosing leaves the cart alone.
    if (box.clickedButton() != remove)
        return false;
    auto removed = counter::removeGoneProducts(db, state);
    if (!removed) {
        qWarning().noquote() << "gone products:" << removed.failure().detail;
        dialogs::showError(parent, S::alert(), removed.failure().userText());
        return false;
    }
    // A removal that succeeds but finds no such line gives 0 and therefore false, so the caller is
    // not told that the cart changed.
    return removed.value() > 0;
}

} // namespace cartactions
