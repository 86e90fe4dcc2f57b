#include "ui/purchases/paydialog.h"

#include "base/helpers.h"
#include "base/moment.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/account/access.h"
#include "domain/purchases/branches.h"
#include "domain/purchases/posting.h"
#include "domain/purchases/state.h"
#include "ui/home/home.h"
#include "ui/shared/barcodeawaretextfield.h"
#include "ui/shared/payformview.h"

#include <QCheckBox>
#include <QDate>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTime>
#include <QVBoxLayout>

namespace {

using purchases::codes::PayType;
namespace payform = purchases::payform;

// The chips in the order they are shown.
constexpr PayType chipTypes[5] = {PayType::Cash, PayType::Term, PayType::Cheque, PayType::Card, PayType::Order};

QString chipText(PayType type)
{
    switch (type) {
    case PayType::Cash:
        return S::Cash();
    case PayType::Term:
        return S::cdidi();
    case PayType::Cheque:
        return S::Cheque();
    case PayType::Card:
        return S::Card();
    case PayType::Order:
        return S::Purchaseorder();
    }
    return {};
}

} // namespace

PurchasePayDialog::PurchasePayDialog(purchases::NewBuyScreenState& state, SqlDb& db, BarcodeScannerService* reader,
                                     const QSize& screenSize, const payform::PayValues& values, QWidget* parent)
    : OverlayDialog(parent, 60)
    , m_state(state)
    , m_db(db)
    , m_reader(reader)
    , m_screenSize(screenSize)
    , m_values(values)
    // The purchase discount right: nobody logged in, an administrator or
    // the flag, whatever the lock.
    , m_discountAllowed(account::allowed(pos::salison13, account::Guard::WithoutLock))
{
    setObjectName(QStringLiteral("purchasePayDialog"));
    if (screenSize.width() > 0)
        panel()->setFixedWidth(qMax(380, int(screenSize.width() * 0.35)));

    buildForm();

    retranslate();
    showState();
    m_view.paid->setFocus();
    barcodescanner::feildsellectall(m_view.paid);
}

void PurchasePayDialog::reject()
{
    // A posting under way ends the dialog itself.
    if (m_values.isPosting)
        return;
    OverlayDialog::reject();
}

void PurchasePayDialog::buildForm()
{
    QList<int> codes;
    for (PayType type : chipTypes)
        codes.append(int(type));
    m_view = payformview::build(
        panel(), m_reader, {codes, QStringLiteral("supplier"), QStringLiteral("supplierSuggestions"),
                            QStringLiteral("supplierBalance"), QString()},
        qMax(80, m_screenSize.height() / 5));
    for (int i = 0; i < 5; ++i) {
        const PayType type = chipTypes[i];
        connect(m_view.chips.at(i), &QPushButton::clicked, this, [this, type] { chooseType(type); });
    }
    for (BarcodeAwareTextField* f : {m_view.paid, m_view.discount, m_view.percent})
        f->setSelectAllOnTap(true);
    m_view.rest->setStyleSheet(QStringLiteral("color: #C62828; font-weight: bold;"));
    QFont large = m_view.party->font();
    large.setPointSize(large.pointSize() + 2);
    large.setBold(true);
    m_view.party->setFont(large);
    m_view.balance->setAlignment(Qt::AlignCenter);
    // Why the last press of save was refused, under the note.
    m_refusal = new QLabel(m_view.note->parentWidget());
    m_refusal->setObjectName(QStringLiteral("refusal"));
    m_refusal->setWordWrap(true);
    m_refusal->setStyleSheet(QStringLiteral("color: #C62828;"));
    auto* column = static_cast<QVBoxLayout*>(m_view.note->parentWidget()->layout());
    column->insertWidget(column->indexOf(m_view.note) + 1, m_refusal);

    connect(m_view.paid, &QLineEdit::textEdited, this, [this](const QString& text) {
        payform::typePaid(m_state, m_values, pos::keepLeadingNumber(text));
        showState();
    });
    connect(m_view.payFull, &QPushButton::clicked, this, [this] {
        payform::payFull(m_state, m_values);
        showState();
    });
    connect(m_view.surplus, &QCheckBox::toggled, this, [this](bool ticked) { m_state.addSurplusToBalance = ticked; });
    connect(m_view.discount, &QLineEdit::textEdited, this, [this](const QString& text) {
        payform::typeDiscount(m_state, m_values, pos::keepLeadingNumber(text));
        showState();
    });
    connect(m_view.percent, &QLineEdit::textEdited, this, [this](const QString& text) {
        payform::typePercent(m_state, m_values, pos::keepLeadingNumber(text));
        showState();
    });
    connect(m_view.party, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (Status read = payform::typeSupplier(m_db, m_state, text); !read)
            qWarning().noquote() << "supplier suggestions:" << read.failure().detail;
        showState();
    });
    connect(m_view.party, &QLineEdit::returnPressed, this, [this] {
        m_state.showSupplierSuggestions = false;
        showState();
    });
    connect(m_view.suggestions, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int i = m_view.suggestions->row(item);
        if (i < 0 || i >= m_state.supplierSuggestions.size())
            return;
        if (Status read = payform::pickSupplier(m_db, m_state, m_values, m_state.supplierSuggestions.at(i)); !read)
            qWarning().noquote() << "supplier balance:" << read.failure().detail;
        showState();
    });
    connect(m_view.note, &QLineEdit::textEdited, this, [this](const QString& text) { m_state.noteController.text = text; });
    connect(m_view.save, &QPushButton::clicked, this, &PurchasePayDialog::save);
    connect(m_view.cancel, &QPushButton::clicked, this, &PurchasePayDialog::reject);
}

void PurchasePayDialog::chooseType(PayType type)
{
    // Term needs the right to buy on credit; refused, the type stays.
    if (type == PayType::Term && !Home::permitted(this, pos::salison16)) {
        showState();
        return;
    }
    payform::chooseType(m_state, m_values, type);
    showState();
}

void PurchasePayDialog::save()
{
    if (m_values.isPosting)
        return;
    const QDateTime at = moment::now();
    const std::optional<purchases::PurchaseInput> input =
        payform::prepareSave(m_state, m_values, {moment::dateText(at), moment::timeText(at)});
    if (!input) {
        showState();
        return;
    }

    m_values.isPosting = true;
    showState();
    m_view.faces->repaint();
    const Result<purchases::PurchasePosted> done = purchases::savePurchase(m_db, *input);
    if (!done) {
        // Nothing was written: back to the form, as typed.
        qWarning().noquote() << "purchase pay dialog:" << done.failure().detail;
        payform::showRefusal(m_values, done.failure());
        showState();
        if (done.failure().key == QLatin1String("Notacess"))
            Home::notacces(this);
        return;
    }
    payform::afterPosting(m_db, m_state, done.value());
    accept();
    if (done.value().supplierRefused)
        Home::notacces(parentWidget());
    Q_EMIT posted(*input, done.value());
}

void PurchasePayDialog::showState()
{
    using payformview::showText;
    const purchases::NewBuyScreenState& s = m_state;
    m_view.faces->setCurrentIndex(m_values.isPosting ? 1 : 0);

    for (int i = 0; i < 5; ++i)
        m_view.chips.at(i)->setChecked(m_values.paymentType == chipTypes[i]);
    m_view.chips.at(1)->setVisible(s.allowTerm);
    m_view.chips.at(4)->setVisible(s.allowPurchaseOrder);

    m_view.total->setText(money::cutTowardZeroText(s.decimalplaces, s.total));
    showText(m_view.paid, s.paidController.text);
    showText(m_view.discount, s.discountController.text);
    showText(m_view.percent, s.discountPercentController.text);
    showText(m_view.rest, s.restController.text);
    showText(m_view.party, s.supplierController.text);
    showText(m_view.note, s.noteController.text);

    QString caption;
    if (m_values.paidBelowTotalError)
        caption = purchases::paidBelowText;
    else if (m_values.paidAtLeastTotalError)
        caption = purchases::paidAtLeastText;
    m_view.paidError->setText(caption);
    m_view.paidError->setVisible(!caption.isEmpty());
    m_refusal->setText(m_values.refusalText);
    m_refusal->setVisible(!m_values.refusalText.isEmpty());

    m_view.surplus->setVisible(s.allowSurplusToBalance && s.cashOverpaid);
    m_view.surplus->setChecked(s.addSurplusToBalance);
    const QString fill = m_discountAllowed ? QStringLiteral("white") : QStringLiteral("#EEEEEE");
    for (QLineEdit* f : {static_cast<QLineEdit*>(m_view.discount), static_cast<QLineEdit*>(m_view.percent)}) {
        f->setEnabled(m_discountAllowed);
        f->setStyleSheet(QStringLiteral("background: %1;").arg(fill));
    }

    m_view.suggestions->clear();
    for (const Row& supplier : s.supplierSuggestions) {
        QString text = supplier.text(QStringLiteral("resc_name"));
        const QString phone = supplier.text(QStringLiteral("resc_number"));
        if (!phone.isEmpty())
            text += QLatin1Char('\n') + phone;
        m_view.suggestions->addItem(text);
    }
    // As tall as its rows, from 30 pixels to a fifth of the window.
    const int rows = m_view.suggestions->count();
    const int fitted = rows > 0 ? m_view.suggestions->sizeHintForRow(0) * rows + 2 * m_view.suggestions->frameWidth() : 30;
    m_view.suggestions->setFixedHeight(qBound(30, fitted, qMax(80, m_screenSize.height() / 5)));
    m_view.suggestions->setVisible(s.showSupplierSuggestions && !s.supplierSuggestions.isEmpty());

    const payform::BalanceBox box = payform::balanceBox(s, m_values);
    m_view.balance->setVisible(box.shown);
    m_view.balance->setText((box.owesShop ? S::Uponyou() : S::Foryou()) + QLatin1Char(' ') + box.text);
    m_view.balance->setStyleSheet(box.owesShop ? QStringLiteral("background: #FFCDD2; color: #B71C1C; font-weight: bold;")
                                          : QStringLiteral("background: #C8E6C9; color: #1B5E20; font-weight: bold;"));
}

void PurchasePayDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    OverlayDialog::changeEvent(event);
}

void PurchasePayDialog::retranslate()
{
    for (int i = 0; i < 5; ++i)
        m_view.chips.at(i)->setText(chipText(chipTypes[i]));
    m_view.totalLabel->setText(S::total());
    m_view.paidLabel->setText(S::Amountpaid());
    m_view.payFull->setText(S::Paythefullamoun());
    m_view.surplus->setText(S::Addingtheremainingpaymencustomesbalance());
    m_view.discountLabel->setText(S::Discount());
    m_view.percentLabel->setText(QStringLiteral(" نسبة  الخصم%"));
    m_view.restLabel->setText(S::Thebalance());
    m_view.partyTitle->setText(S::Saveansupplieraccount());
    m_view.partyLabel->setText(S::Suppliersearch());
    m_view.party->setPlaceholderText(S::SearchForSupplierOrTypeName());
    m_view.noteLabel->setText(S::Notefact());
    m_view.note->setPlaceholderText(S::Noteforinvoice());
    m_view.save->setText(S::save());
    m_view.cancel->setText(S::Cancel());
    showState();
}
