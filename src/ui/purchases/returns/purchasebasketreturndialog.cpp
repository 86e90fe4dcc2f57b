#include "ui/purchases/returns/purchasebasketreturndialog.h"

#include "base/moment.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/purchases/posting.h"
#include "ui/returns/returnlook.h"
#include "ui/shared/barcodeawaretextfield.h"
#include "ui/shared/calendardialog.h"
#include "ui/shared/customswitch.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using returnlook::label;
constexpr int labelSize = 18;

void showText(QLineEdit* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
}

} // namespace

PurchaseBasketReturnDialog::PurchaseBasketReturnDialog(QWidget* context, purchases::NewBuyScreenState& state,
                                                       SqlDb& db, BarcodeScannerService* reader)
    : OverlayDialog(context, 60)
    , m_state(state)
    , m_db(db)
    , m_form(purchases::openReturnDialog(state, moment::now()))
{
    setObjectName(QStringLiteral("purchaseBasketReturnDialog"));
    keepOpenOutside();
    const QSize window = returnlook::windowOf(context);
    const int valueWidth = qMax(160, int(window.width() * 0.15));
    panel()->setMinimumWidth(qMax(460, int(window.width() * 0.32)));

    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(20, 16, 20, 12);
    auto* title = new QLabel(S::Facre() + QString::number(m_state.invoiceNumber), panel());
    title->setObjectName(QStringLiteral("basketReturnTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 18px; font-weight: bold; }"));
    column->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    int row = 0;
    const double total = purchases::basketTotal(pos::decimalplaces, m_state.basket);
    grid->addWidget(label(S::Totalinvoice(), labelSize, panel()), row, 0);
    grid->addWidget(returnlook::value(QStringLiteral("basketTotal"), money::decimalText(total), valueWidth, panel()),
                    row++, 1);

    m_toBox = new CustomSwitch(m_form.toCashBox, [this](bool on) {
        m_form.toCashBox = on;
        m_error->hide();
        showState();
    }, panel());
    m_toBox->setObjectName(QStringLiteral("toCashBoxSwitch"));
    grid->addWidget(label(S::Addingamountashbox(), labelSize, panel()), row, 0);
    grid->addWidget(m_toBox, row++, 1, Qt::AlignCenter);

    m_date = returnlook::dateButton(panel(), [this] { pickDate(); });
    grid->addWidget(label(S::Returndate(), labelSize, panel()), row, 0);
    grid->addWidget(m_date, row++, 1);

    m_note = returnlook::noteField(panel(), reader, [this](const QString& text) { m_form.note = text; });
    grid->addWidget(label(S::note(), labelSize, panel()), row, 0);
    grid->addWidget(m_note, row++, 1);

    m_supplier = new BarcodeAwareTextField(reader, panel());
    m_supplier->setObjectName(QStringLiteral("returnSupplier"));
    m_supplier->setAlignment(Qt::AlignCenter);
    m_supplier->setPlaceholderText(S::amilfeild());
    m_supplier->setStyleSheet(QStringLiteral("QLineEdit { background: white; font-size: 18px; font-weight: bold;"
                                             " border: 1px solid #9e9e9e; border-radius: 10px; padding: 4px; }"));
    connect(m_supplier, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (Status read = purchases::typeSupplier(m_db, m_state, m_form, text); !read)
            qWarning().noquote() << "return supplier suggestions:" << read.failure().detail;
        m_error->hide();
        showState();
    });
    connect(m_supplier, &QLineEdit::returnPressed, this, [this] {
        purchases::submitSupplier(m_state, m_form);
        showState();
    });
    grid->addWidget(label(S::Supplier(), labelSize, panel()), row, 0);
    grid->addWidget(m_supplier, row++, 1);
    column->addLayout(grid);

    m_suggestions = new QListWidget(panel());
    m_suggestions->setObjectName(QStringLiteral("returnSupplierSuggestions"));
    m_suggestions->setStyleSheet(QStringLiteral("QListWidget { background: #eeeeee; font-size: 16px;"
                                                " border-radius: 8px; }"));
    m_suggestions->setFixedHeight(qMax(90, int(window.height() * 0.15)));
    connect(m_suggestions, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int i = m_suggestions->row(item);
        if (i < 0 || i >= m_state.returnSuggestions.size())
            return;
        purchases::pickSupplier(m_state, m_form, m_state.returnSuggestions.at(i));
        m_error->hide();
        showState();
    });
    column->addWidget(m_suggestions);

    const returnlook::Footer footer =
        returnlook::addFooter(column, panel(), S::Save(), QStringLiteral("returnSave"), QColor(0x2e, 0x7d, 0x32));
    m_error = footer.error;
    m_save = footer.action;
    m_cancel = footer.cancel;
    connect(m_save, &QPushButton::clicked, this, &PurchaseBasketReturnDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &PurchaseBasketReturnDialog::reject);

    showState();
    m_note->setFocus();
}

void PurchaseBasketReturnDialog::showState()
{
    m_toBox->setValue(m_form.toCashBox);
    m_date->setText(m_form.date);
    showText(m_note, m_form.note);
    showText(m_supplier, m_state.supplierController.text);
    m_suggestions->clear();
    for (const Row& supplier : m_state.returnSuggestions)
        m_suggestions->addItem(supplier.text(QStringLiteral("resc_name")));
    m_suggestions->setVisible(m_state.showReturnSuggestions);
    m_save->setEnabled(!m_form.saving);
    m_cancel->setEnabled(!m_form.saving);
}

void PurchaseBasketReturnDialog::pickDate()
{
    returnlook::pickDate(this, m_form.date, [this] { showState(); });
}

void PurchaseBasketReturnDialog::save()
{
    const auto done = returnlook::postOnce<purchases::PurchaseReturnPosted>(
        m_form.saving, this, m_error, [this](bool) { showState(); }, "purchase basket return:", [this] {
            return purchases::returnPurchaseBasket(m_db,
                                                   purchases::basketReturnInputOf(m_state, m_form, pos::decimalplaces));
        });
    if (!done)
        return;
    accept();
    Q_EMIT posted(*done);
}

void PurchaseBasketReturnDialog::reject()
{
    if (m_form.saving)
        return;
    OverlayDialog::reject();
}
