/*
 * Words the confirmation of a purchase cancellation by the invoice's code and hands it to
 * CancelConfirmFace, which builds the dialog. Save cancels the invoice by its number and emits
 * cancelled with the result.
 */
#include "ui/returns/purchasecanceldialog.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"

namespace {

// The text of the code (`Returnedfact`, `existfactcridi`, ...).
QString textOf(const purchases::CancelClass& invoice)
{
    // There is no default, so a compiler that warns about unhandled enum values can point here
    // when a code is added. A value outside the enum falls through to the empty text.
    switch (invoice.code) {
    case purchases::CancelCode::NotLive:
        return S::Returnedfact();
    case purchases::CancelCode::PaidTerm:
        return S::existfactcridi();
    case purchases::CancelCode::OpenTerm:
        return S::Cancelamountmord() + QLatin1Char(':') + money::moneyText(pos::decimalplaces, invoice.paye);
    case purchases::CancelCode::Other:
        return S::cancelfact() + QLatin1Char(':') + QString::number(invoice.factbId);
    }
    return {};
}

} // namespace

PurchaseCancelDialog::PurchaseCancelDialog(QWidget* context, SqlDb& db, purchases::CancelClass invoice, bool cashBoxOn)
    : CancelConfirmFace(context)
{
    CancelConfirmSide side;
    side.objectName = QStringLiteral("purchaseCancelDialog");
    side.widthShare = 0.30;
    side.keepOpenOutside = true;
    side.titleStyle = QStringLiteral("QLabel { font-size: 20px; font-weight: bold; }");
    side.text = textOf(invoice);
    side.textStyle = QStringLiteral("QLabel { font-size: 18px; font-weight: bold; }");
    // The panel takes its width from its content: the text's lines keep
    // the height they need at that width.
    side.textFixedHeight = true;
    // An invoice that is not live leaves nothing to cancel.
    side.okOnly = invoice.code == purchases::CancelCode::NotLive;
    side.saveText = S::Save();
    // The number is copied because the invoice parameter is gone by the time Save runs; db is a
    // reference and must outlive the dialog.
    side.save = [this, &db, factbId = invoice.factbId, cashBoxOn] {
        if (const auto done = postOnce<purchases::CancelPosted>("purchase cancellation:", [&] {
                return purchases::cancelPurchaseInvoice(db, {factbId, cashBoxOn, pos::decimalplaces});
            }))
            Q_EMIT cancelled(*done);
    };
    start(side);
}
