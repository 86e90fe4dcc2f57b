#include "ui/returns/basketreturndialog.h"

#include "base/moment.h"
#include "base/money.h"
#include "base/texts/s.h"
#include "domain/counter/shopstate.h"
#include "ui/home/home.h"
#include "ui/returns/returnlook.h"
#include "ui/shared/barcodeawaretextfield.h"
#include "ui/shared/calendardialog.h"
#include "ui/shared/customswitch.h"
#include "ui/shared/fieldhint.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString labelStyle = QStringLiteral("QLabel { font-size: 18px; font-weight: bold; }");
const QString boxStyle = QStringLiteral("QLabel, QPushButton { font-size: 18px; font-weight: bold;"
                                        " background: #eeeeee; border: 1px solid #9e9e9e; padding: 4px 10px; }");

QLabel* label(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(labelStyle);
    return l;
}

void showText(QLineEdit* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
}

} // namespace

BasketReturnDialog::BasketReturnDialog(QWidget* context, counter::ShopState& state, SqlDb& db,
                                       BarcodeScannerService* reader, bool cashBoxOn, QString journalDate)
    : OverlayDialog(context, 60)
    , m_state(state)
    , m_db(db)
    , m_form(returns::openBasketReturn(moment::now()))
    , m_cashBoxOn(cashBoxOn)
    , m_journalDate(std::move(journalDate))
{
    setObjectName(QStringLiteral("basketReturnDialog"));
    m_state.returnSuggestionsOpen = false;
    const QSize window = returnlook::windowOf(context);
    panel()->setMinimumWidth(qMax(420, int(window.width() * 0.32)));

    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(20, 16, 20, 12);
    auto* title = new QLabel(S::Facre() + QString::number(m_state.factNumber), panel());
    title->setObjectName(QStringLiteral("basketReturnTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 18px; font-weight: bold; }"));
    column->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    int row = 0;
    auto* total = new QLabel(money::decimalText(m_state.cartTotal), panel());
    total->setObjectName(QStringLiteral("basketTotal"));
    total->setAlignment(Qt::AlignCenter);
    total->setStyleSheet(boxStyle);
    grid->addWidget(label(S::Totalinvoice(), panel()), row, 0);
    grid->addWidget(total, row++, 1);

    m_cashRefund = new CustomSwitch(m_form.cashRefund, [this](bool on) {
        m_form.cashRefund = on;
        m_error->hide();
        showState();
    }, panel());
    m_cashRefund->setObjectName(QStringLiteral("cashRefundSwitch"));
    grid->addWidget(label(S::Deductcashier(), panel()), row, 0);
    grid->addWidget(m_cashRefund, row++, 1, Qt::AlignCenter);

    m_date = returnlook::dateButton(panel(), [this] { pickDate(); });
    grid->addWidget(label(S::Returndate(), panel()), row, 0);
    grid->addWidget(m_date, row++, 1);

    m_note = returnlook::noteField(panel(), reader, [this](const QString& text) { m_state.noteController.text = text; });
    grid->addWidget(label(S::note(), panel()), row, 0);
    grid->addWidget(m_note, row++, 1);

    m_client = new BarcodeAwareTextField(reader, panel());
    m_client->setObjectName(QStringLiteral("returnClient"));
    m_client->setAlignment(Qt::AlignCenter);
    m_client->setPlaceholderText(S::amilfeild());
    m_client->setStyleSheet(QStringLiteral("QLineEdit { font-size: 16px; padding: 4px; }"));
    fieldhint::keepWhole(m_client);
    connect(m_client, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (Status read = returns::typeClient(m_db, m_state, m_form, text); !read)
            qWarning().noquote() << "return client suggestions:" << read.failure().detail;
        m_error->hide();
        showState();
    });
    connect(m_client, &QLineEdit::returnPressed, this, [this] {
        m_state.returnSuggestionsOpen = false;
        showState();
    });
    grid->addWidget(label(S::Client(), panel()), row, 0);
    grid->addWidget(m_client, row++, 1);

    m_debtLabel = label(QStringLiteral("إجمالي المتبقي عند العميل"), panel());
    m_debt = new QLabel(panel());
    m_debt->setObjectName(QStringLiteral("clientDebt"));
    m_debt->setAlignment(Qt::AlignCenter);
    m_debt->setStyleSheet(boxStyle);
    grid->addWidget(m_debtLabel, row, 0);
    grid->addWidget(m_debt, row++, 1);
    column->addLayout(grid);

    m_suggestions = new QListWidget(panel());
    m_suggestions->setObjectName(QStringLiteral("returnClientSuggestions"));
    m_suggestions->setStyleSheet(QStringLiteral("QListWidget { background: #eeeeee; font-size: 16px; }"));
    m_suggestions->setFixedHeight(qMax(90, int(window.height() * 0.15)));
    connect(m_suggestions, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int i = m_suggestions->row(item);
        if (i < 0 || i >= m_state.returnClientRows.size())
            return;
        returns::pickClient(m_db, m_state, m_form, m_state.returnClientRows.at(i));
        showState();
    });
    column->addWidget(m_suggestions);

    const returnlook::Footer footer =
        returnlook::addFooter(column, panel(), S::save(), QStringLiteral("returnSave"), QColor(0x2e, 0x7d, 0x32));
    m_error = footer.error;
    m_save = footer.action;
    m_cancel = footer.cancel;
    connect(m_save, &QPushButton::clicked, this, &BasketReturnDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &BasketReturnDialog::reject);

    showState();
    m_note->setFocus();
}

void BasketReturnDialog::showState()
{
    m_cashRefund->setValue(m_form.cashRefund);
    m_date->setText(m_form.date);
    showText(m_note, m_state.noteController.text);
    showText(m_client, m_state.clientNameController.text);
    const bool debt = returns::showsClientDebt(m_form);
    m_debtLabel->setVisible(debt);
    m_debt->setVisible(debt);
    m_debt->setText(money::moneyText(m_state.decimalplaces, -m_form.clientBalance));
    m_suggestions->clear();
    for (const Row& client : m_state.returnClientRows)
        m_suggestions->addItem(client.text(QStringLiteral("amil_name")));
    m_suggestions->setVisible(m_state.returnSuggestionsOpen);
    m_save->setEnabled(!m_form.saving);
    m_cancel->setEnabled(!m_form.saving);
}

void BasketReturnDialog::pickDate()
{
    returnlook::pickDate(this, m_form.date, [this] { showState(); }, true);
}

void BasketReturnDialog::save()
{
    const auto done = returnlook::postOnce<returns::BasketPosted>(
        m_form.saving, this, m_error, [this](bool) { showState(); }, "basket return:",
        [this] { return returns::returnBasket(m_db, returns::basketInputOf(m_state, m_form, m_cashBoxOn, m_journalDate)); },
        [this](const Failure& failure) {
            if (failure.key != QLatin1String("Notacess"))
                return false;
            Home::notacces(this);
            return true;
        });
    if (!done)
        return;
    accept();
    Q_EMIT posted(*done);
}

void BasketReturnDialog::reject()
{
    if (m_form.saving)
        return;
    OverlayDialog::reject();
}

void BasketReturnDialog::mousePressEvent(QMouseEvent* event)
{
    // Only its buttons close it.
    QDialog::mousePressEvent(event);
}
