#include "ui/counter/pay/paydialog.h"

#include "base/helpers.h"
#include "base/moment.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/account/access.h"
#include "domain/counter/shopstate.h"
#include "domain/sales/cashsale.h"
#include "domain/sales/creditsale.h"
#include "domain/sales/postsale.h"
#include "ui/counter/cartactions.h"
#include "ui/counter/shop.h"
#include "ui/home/home.h"
#include "ui/shared/barcodeawaretextfield.h"
#include "ui/shared/dialogs.h"
#include "ui/shared/payformview.h"

#include <QCheckBox>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using sales::PayType;

// The chips in the order they are shown.
constexpr PayType chipTypes[5] = {PayType::Cash, PayType::Credit, PayType::Cheque, PayType::Card, PayType::Quote};

QString chipText(PayType type)
{
    switch (type) {
    case PayType::Cash:
        return S::Cash();
    case PayType::Credit:
        return S::cdidi();
    case PayType::Cheque:
        return S::Cheque();
    case PayType::Card:
        return S::Card();
    case PayType::Quote:
        return S::Pricequote();
    }
    return {};
}

} // namespace

PayDialog::PayDialog(counter::ShopState& state, SqlDb& db, BarcodeScannerService* reader, const QSize& screenSize,
                     const payform::PayValues& values, QWidget* parent)
    : OverlayDialog(parent, 60)
    , m_state(state)
    , m_db(db)
    , m_reader(reader)
    , m_screenSize(screenSize)
    , m_values(values)
    // The discount right at the counter: nobody logged in, an administrator
    // or the flag, whatever the lock.
    , m_discountAllowed(account::allowed(pos::salison3, account::Guard::WithoutLock))
{
    setObjectName(QStringLiteral("payDialog"));
    if (screenSize.width() > 0)
        panel()->setFixedWidth(qMax(360, int(screenSize.width() * 0.35)));

    buildForm();

    retranslate();
    showState();
    m_paid->setFocus();
    barcodescanner::feildsellectall(m_paid);
}

void PayDialog::reject()
{
    // A posting under way ends the dialog itself.
    if (m_values.isSaving != 0)
        return;
    OverlayDialog::reject();
}

void PayDialog::buildForm()
{
    QList<int> codes;
    for (PayType type : chipTypes)
        codes.append(int(type));
    const payformview::View v =
        payformview::build(panel(), m_reader,
                           {codes, QStringLiteral("client"), QStringLiteral("clientSuggestions"),
                            QStringLiteral("clientBalance"), QStringLiteral("clientError")},
                           qMax(80, m_screenSize.height() / 5));
    m_faces = v.faces;
    for (int i = 0; i < 5; ++i) {
        m_chips[i] = v.chips.at(i);
        const PayType type = chipTypes[i];
        connect(m_chips[i], &QPushButton::clicked, this, [this, type] { chooseType(type); });
    }
    m_totalLabel = v.totalLabel;
    m_total = v.total;
    m_paidLabel = v.paidLabel;
    m_paid = v.paid;
    m_paid->installEventFilter(this);
    m_payFull = v.payFull;
    m_paidError = v.paidError;
    m_surplus = v.surplus;
    m_discountLabel = v.discountLabel;
    m_discount = v.discount;
    m_discount->installEventFilter(this);
    m_percentLabel = v.percentLabel;
    m_percent = v.percent;
    m_percent->installEventFilter(this);
    m_restLabel = v.restLabel;
    m_rest = v.rest;
    m_clientTitle = v.partyTitle;
    m_clientLabel = v.partyLabel;
    m_client = v.party;
    m_suggestions = v.suggestions;
    m_clientError = v.partyError;
    m_clientError->setText(payform::clientMissingText);
    m_balance = v.balance;
    m_noteLabel = v.noteLabel;
    m_note = v.note;
    m_save = v.save;
    m_cancel = v.cancel;

    connect(m_paid, &QLineEdit::textEdited, this, [this](const QString& text) {
        payform::typePaid(m_state, m_values, text);
        showState();
    });
    connect(m_payFull, &QPushButton::clicked, this, [this] {
        payform::payFull(m_state, m_values);
        showState();
    });
    connect(m_surplus, &QCheckBox::toggled, this, [this](bool ticked) { m_values.surplusToBalance = ticked; });
    connect(m_discount, &QLineEdit::textEdited, this, [this](const QString& text) {
        payform::typeDiscount(m_state, m_values, payform::keepLeadingNumber(text));
        showState();
    });
    connect(m_percent, &QLineEdit::textEdited, this, [this](const QString& text) {
        payform::typePercent(m_state, m_values, payform::keepLeadingNumber(text));
        showState();
    });
    connect(m_client, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (Status read = payform::typeClient(m_db, m_state, text); !read)
            qWarning().noquote() << "client suggestions:" << read.failure().detail;
        showState();
    });
    connect(m_client, &QLineEdit::returnPressed, this, [this] {
        m_state.clientSuggestionsOpen = false;
        showState();
    });
    connect(m_suggestions, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int i = m_suggestions->row(item);
        if (i < 0 || i >= m_state.clientSuggestions.size())
            return;
        payform::pickClient(m_db, m_state, m_values, m_state.clientSuggestions.at(i));
        showState();
    });
    connect(m_note, &QLineEdit::textEdited, this, [this](const QString& text) { m_state.noteController.text = text; });
    connect(m_save, &QPushButton::clicked, this, &PayDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &PayDialog::reject);
}

void PayDialog::chooseType(PayType type)
{
    // Credit needs its right; refused, the payment type stays as it was.
    if (type == PayType::Credit && !Home::permitted(this, pos::salison6)) {
        showState();
        return;
    }
    payform::chooseType(m_state, m_values, type);
    showState();
}

void PayDialog::save()
{
    if (m_values.isSaving != 0)
        return;
    const payform::SaveMoment at{Shop::dateStr(), moment::timeNow()};
    const std::optional<sales::SaleInput> input = payform::prepareSave(m_state, m_values, at);
    if (!input) {
        showState();
        return;
    }

    m_values.isSaving = 1;
    showState();
    m_faces->repaint();
    const Result<sales::SalePosted> done = sales::postSale(m_db, *input);
    if (!done) {
        const Failure& failure = done.failure();
        if (failure.key == QLatin1String("Theclienthasexceededhim")) {
            accept();
            Q_EMIT creditRefused();
            return;
        }
        // Nothing was written: back to the form, as typed.
        m_values.isSaving = 0;
        showState();
        if (failure.key == QLatin1String("productGone")) {
            if (cartactions::offerRemovingGoneProducts(this, m_db, m_state, failure)) {
                accept();
                Q_EMIT cartChanged();
            }
            return;
        }
        if (!payform::showRefusal(m_state, m_values, failure))
            showFailure(failure);
        showState();
        return;
    }

    payform::afterPosting(m_state, *input, done.value());
    accept();
    Q_EMIT posted(*input, done.value());
}

void PayDialog::showFailure(const Failure& failure)
{
    qWarning().noquote() << "pay dialog:" << failure.detail;
    if (failure.key == QLatin1String("Notacess")) {
        Home::notacces(this);
        return;
    }
    dialogs::showError(this, S::alert(), failure.userText());
}

void PayDialog::showState()
{
    using payformview::showText;
    const counter::ShopState& s = m_state;
    m_faces->setCurrentIndex(m_values.isSaving != 0 ? 1 : 0);

    for (int i = 0; i < 5; ++i)
        m_chips[i]->setChecked(s.payType == int(chipTypes[i]));
    m_chips[1]->setVisible(s.allowCredit);
    m_chips[4]->setVisible(s.allowQuote);

    m_total->setText(money::cutTowardZeroText(s.decimalplaces, s.cartTotal));
    showText(m_paid, s.paidController.text);
    showText(m_discount, s.discountController.text);
    showText(m_percent, s.discountPercentController.text);
    showText(m_rest, s.restController.text);
    showText(m_client, s.clientNameController.text);
    showText(m_note, s.noteController.text);

    QString error;
    if (m_values.paidLessError)
        error = sales::paidLessText;
    else if (m_values.paidNotLessError)
        error = sales::paidNotLessText;
    else if (m_values.paidInvalidError)
        error = S::paidNotNumber();
    else if (m_values.paidTooLargeError)
        error = S::numberTooLarge();
    m_paidError->setText(error);
    m_paidError->setVisible(!error.isEmpty());

    m_surplus->setVisible(s.allowSurplusToBalance && s.showSurplusBox);
    m_surplus->setChecked(m_values.surplusToBalance);
    m_discount->setEnabled(m_discountAllowed);
    m_percent->setEnabled(m_discountAllowed);

    m_suggestions->clear();
    for (const Row& client : s.clientSuggestions) {
        QString text = client.text(QStringLiteral("amil_name"));
        const QString phone = client.text(QStringLiteral("amil_number"));
        if (!phone.isEmpty())
            text += QLatin1Char('\n') + phone;
        m_suggestions->addItem(text);
    }
    m_suggestions->setVisible(s.clientSuggestionsOpen && !s.clientSuggestions.isEmpty());
    m_clientError->setVisible(payform::clientMissing(s));

    m_balance->setVisible(s.idamil != 0);
    const double balance = m_values.shownClientBalance;
    const bool owed = balance >= 0;
    m_balance->setText((owed ? S::Foryou() : S::Uponyou()) + QLatin1Char(' ')
                       + money::moneyText(pos::decimalplaces, owed ? balance : -balance));
    m_balance->setStyleSheet(owed ? QStringLiteral("background: #C8E6C9;") : QStringLiteral("background: #FFCDD2;"));
}

bool PayDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A tap on a number field selects its text, so that typing replaces it.
    if (event->type() == QEvent::MouseButtonRelease && (watched == m_paid || watched == m_discount || watched == m_percent))
        QTimer::singleShot(0, static_cast<QLineEdit*>(watched), [field = static_cast<QLineEdit*>(watched)] {
            barcodescanner::feildsellectall(field);
        });
    return OverlayDialog::eventFilter(watched, event);
}


void PayDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    OverlayDialog::changeEvent(event);
}

void PayDialog::retranslate()
{
    for (int i = 0; i < 5; ++i)
        m_chips[i]->setText(chipText(chipTypes[i]));
    m_totalLabel->setText(S::total());
    m_paidLabel->setText(S::Amountpaid());
    m_payFull->setText(S::Paythefullamoun());
    m_surplus->setText(S::Addingtheremainingpaymencustomesbalance());
    m_discountLabel->setText(S::Discount());
    m_percentLabel->setText(QStringLiteral(" نسبة  الخصم%"));
    m_restLabel->setText(S::Thebalance());
    m_clientTitle->setText(S::Rbfc());
    m_clientLabel->setText(S::Findclient());
    m_client->setPlaceholderText(S::amilfeild());
    m_noteLabel->setText(S::Notefact());
    m_note->setPlaceholderText(S::Noteforinvoice());
    m_save->setText(S::save());
    m_cancel->setText(S::Cancel());
    showState();
}
