/*
 * Builds the small form for one product's price and stock, and writes what is typed when it is
 * confirmed. The constructor prefills the fields from the row it is given and keeps the product's
 * id; save() reads the fields back, checks them and hands both numbers to the catalogue in one
 * call. The Save button and Enter in either field lead to save(), so the permission and number
 * checks there cover each of these ways in.
 */
#include "ui/catalogue/quickpricedialog.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/catalogue/productlist.h"
#include "ui/catalogue/labelledfield.h"
#include "ui/shell/home.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/imageviewer.h"
#include "ui/widgets/snackbar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QuickPriceDialog::QuickPriceDialog(QWidget* context, const Row& product)
    : OverlayDialog(context, 110)
    , m_productId(product.integer(QStringLiteral("product_id")))
{
    setObjectName(QStringLiteral("quickPriceDialog"));
    // Without a context widget the sizes fall back to 1366 x 768, which gives a panel 1366 * 2 / 5
    // = 546 wide; windows narrower than 950 get the minimum of 380.
    const QSize window = context ? context->window()->size() : QSize(1366, 768);
    panel()->setFixedWidth(qMax(380, window.width() * 2 / 5));

    auto* column = new QVBoxLayout(panel());
    auto* name = new QLabel(product.text(QStringLiteral("product_name")), panel());
    name->setObjectName(QStringLiteral("quickName"));
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    QFont big = name->font();
    big.setPointSize(20);
    big.setBold(true);
    name->setFont(big);
    column->addWidget(name);

    auto* image = new ImageViewer(QString::number(m_productId), true, false, panel());
    image->setFixedSize(qMax(60, window.width() / 10), qMax(60, window.height() * 13 / 100));
    column->addWidget(image, 0, Qt::AlignHCenter);

    m_price = new LabelledField(S::catalogue_editProductPrice(), QStringLiteral("quickPrice"), panel());
    m_price->field()->setText(
        money::fieldText(money::editAmountText(pos::decimalplaces, product.real(QStringLiteral("product_price")))));
    column->addWidget(m_price);
    m_quantity = new LabelledField(S::catalogue_editProductQuantity(), QStringLiteral("quickQuantity"), panel());
    // Starting at 0 lets a change of price alone be saved without touching the stock.
    m_quantity->field()->setText(QStringLiteral("0"));
    column->addWidget(m_quantity);
    // textEdited fires on the user's typing and not on setText, so an error disappears as soon as
    // its field is corrected.
    for (LabelledField* f : {m_price, m_quantity})
        connect(f->field(), &QLineEdit::textEdited, f, [f] { f->setError({}); });
    connect(m_quantity->field(), &QLineEdit::returnPressed, this, &QuickPriceDialog::save);
    connect(m_price->field(), &QLineEdit::returnPressed, this, &QuickPriceDialog::save);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(S::save(), panel());
    save->setObjectName(QStringLiteral("quickSave"));
    // In a QDialog, Enter also presses an auto-default button. With it off here and on Cancel,
    // Enter in a field runs save() once through returnPressed and nothing else.
    save->setAutoDefault(false);
    save->setStyleSheet(QStringLiteral("QPushButton { background: #2e7d32; color: white; font-weight: bold;"
                                       " border-radius: 8px; padding: 8px 18px; }"));
    connect(save, &QPushButton::clicked, this, &QuickPriceDialog::save);
    auto* cancel = new QPushButton(S::Cancel(), panel());
    cancel->setObjectName(QStringLiteral("quickCancel"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(save, 1);
    buttons->addWidget(cancel, 1);
    column->addLayout(buttons);

    m_quantity->field()->setFocus();
    barcodescanner::feildsellectall(m_quantity->field());
}

void QuickPriceDialog::save()
{
    if (!catalogue::rowActionAllowed(catalogue::RowAction::QuickSave)) {
        Home::notacces(this);
        return;
    }
    const auto added = pos::typedNumber(money::pointText(m_quantity->field()->text()));
    const auto price = pos::typedNumber(money::pointText(m_price->field()->text()));
    // Both fields are marked before returning, so two wrong entries show together, and a valid one
    // loses its old message. The values are dereferenced after this check.
    m_quantity->setError(added ? QString() : S::notANumber());
    m_price->setError(price ? QString() : S::notANumber());
    if (!added || !price)
        return;
    auto saved = catalogue::saveQuickChange(pos::sqldb(), m_productId, *price, *added, QDate::currentDate());
    if (!saved) {
        // A failed write leaves the dialog open with the typed values, ready for another try.
        snackbar::showError(this, saved.failure().userText());
        return;
    }
    accept();
}
