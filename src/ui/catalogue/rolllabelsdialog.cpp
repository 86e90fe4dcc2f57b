/*
 * Collects the options for a run of single labels and hands them over as one batch. The chosen
 * size lives in m_kind: chooseSize() changes it, showSize() brings the buttons and the shop-name
 * row into line with it, and print() reads it. print() checks the typed count, copies rows and
 * switches into the batch, runs it behind a loading dialog, and closes the dialog when no failure
 * comes back.
 */
#include "ui/catalogue/rolllabelsdialog.h"

#include "base/helpers.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "ui/catalogue/labeldialogparts.h"
#include "ui/shell/loadingdialogmanager.h"
#include "ui/widgets/customswitch.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/printfailure.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* sizeButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

// The chosen size is green and the other grey; the colour is the sole mark of the choice, as the
// buttons are not checkable.
void paintSize(QPushButton* button, bool chosen)
{
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-weight: bold;"
                                         " border-radius: 8px; padding: 8px 18px; }")
                              .arg(chosen ? QStringLiteral("#2e7d32") : QStringLiteral("#9e9e9e")));
}

} // namespace

// The rows and texts are copied into members, so the labels come from the selection as it stood on
// opening.
RollLabelsDialog::RollLabelsDialog(QWidget* context, const Rows& selected, const QString& currency,
                                   const QString& shopName, printjob::Sender sender)
    : OverlayDialog(context, 110)
    , m_selected(selected)
    , m_currency(currency)
    , m_shopName(shopName)
    , m_sender(std::move(sender))
{
    setObjectName(QStringLiteral("rollLabelsDialog"));
    panel()->setFixedWidth(420);
    auto* column = new QVBoxLayout(panel());
    labeldialogparts::addTitle(column, S::catalogue_makeLabels(), panel());

    auto* sizes = new QHBoxLayout;
    auto* sizeLabel = new QLabel(S::catalogue_labelSize(), panel());
    sizes->addWidget(sizeLabel);
    m_large = sizeButton(QStringLiteral("50x40"), QStringLiteral("size50x40"), panel());
    m_small = sizeButton(QStringLiteral("40x20"), QStringLiteral("size40x20"), panel());
    connect(m_large, &QPushButton::clicked, this, [this] { chooseSize(labels::LabelKind::Label50x40); });
    connect(m_small, &QPushButton::clicked, this, [this] { chooseSize(labels::LabelKind::Label40x20); });
    sizes->addWidget(m_large);
    sizes->addWidget(m_small);
    column->addLayout(sizes);

    labeldialogparts::addCounts(column, &m_repetitions, &m_byStock, panel());
    m_hide = labeldialogparts::addHideSwitches(column, panel());
    m_shopNameRow = labeldialogparts::switchRow(S::catalogue_hideShopName(), QStringLiteral("hideShopName"),
                                                &m_hideShopName, panel());
    column->addWidget(m_shopNameRow);

    QPushButton* go = labeldialogparts::addActions(column, this, panel());
    connect(go, &QPushButton::clicked, this, &RollLabelsDialog::print);
    // This comes last because showSize() uses both size buttons and the shop-name row, which must
    // exist by then. With the default m_kind it starts on 40x20 with that row hidden.
    showSize();
}

void RollLabelsDialog::chooseSize(labels::LabelKind kind)
{
    m_kind = kind;
    showSize();
}

void RollLabelsDialog::showSize()
{
    const bool large = m_kind == labels::LabelKind::Label50x40;
    paintSize(m_large, large);
    paintSize(m_small, !large);
    // The 40 x 20 label never carries the shop's name.
    m_shopNameRow->setVisible(large);
}

void RollLabelsDialog::print()
{
    bool whole = false;
    // Conversion fails for an empty field, for 2.5 and for a number too large for 64 bits, and all
    // of these get the same message. A value of -1 converts and is refused by the next check,
    // while 0 passes both.
    const qint64 repetitions = pos::arabicToEnglishNumbers(m_repetitions->text().trimmed()).toLongLong(&whole);
    if (!whole) {
        dialogs::showError(this, S::alert(), S::labelRepetitionsInvalid());
        return;
    }
    if (repetitions < 0) {
        dialogs::showError(this, S::alert(), S::labelCountNegative());
        return;
    }
    // The count is checked first, so wrong typing is reported even with no rows; with a valid
    // count and no rows the dialog closes without printing.
    if (m_selected.isEmpty()) {
        accept();
        return;
    }

    labels::Batch batch;
    for (const Row& r : m_selected)
        batch.products.append({r.integer(QStringLiteral("product_brc")), r.text(QStringLiteral("product_name")),
                               r.real(QStringLiteral("product_price")), r.real(QStringLiteral("product_quantity"))});
    batch.kind = m_kind;
    // The count is written out again from the parsed number, so a typed 007 goes into the batch as
    // 7.
    batch.repetitions = QString::number(repetitions);
    batch.byQuantity = m_byStock->isChecked();
    batch.look.hideName = m_hide.name->value();
    batch.look.hidePrice = m_hide.price->value();
    batch.look.hideBarcode = m_hide.barcode->value();
    // The switch keeps its value while its row is hidden, so a choice made for 50x40 must not
    // count after a change to 40x20.
    batch.look.hideShopName = m_kind == labels::LabelKind::Label50x40 && m_hideShopName->value();
    batch.look.currency = m_currency;
    batch.look.shopName = m_shopName;
    batch.look.decimals = pos::decimalplaces;

    // The lambda borrows batch by reference; the outcome is returned here, while batch is still
    // alive.
    const labels::BatchOutcome out = LoadingDialogManager::runWithLoadingDialog(
        this, [&] { return labels::printBatch(batch, m_sender); }, QString());
    if (out.failure) {
        dialogs::showError(this, S::alert(), printfailure::text(*out.failure));
        return;
    }
    accept();
}
