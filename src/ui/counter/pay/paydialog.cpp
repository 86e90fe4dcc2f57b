#include "ui/counter/pay/paydialog.h"

#include "base/helpers.h"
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
#include <QTime>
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

// Sets a field's text only when it differs, so that the field being typed
// in keeps its cursor.
void showText(QLineEdit* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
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

    m_faces = new QStackedWidget(panel());
    m_faces->addWidget(buildForm());
    m_faces->addWidget(buildSavingFace());
    auto* layout = new QVBoxLayout(panel());
    layout->addWidget(m_faces);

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

BarcodeAwareTextField* PayDialog::field(const QString& name)
{
    auto* f = new BarcodeAwareTextField(m_reader, panel());
    f->setObjectName(name);
    return f;
}

QWidget* PayDialog::buildForm()
{
    auto* form = new QWidget(panel());
    auto* column = new QVBoxLayout(form);

    auto* chips = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        const PayType type = chipTypes[i];
        auto* chip = new QPushButton(form);
        chip->setObjectName(QStringLiteral("chip%1").arg(int(type)));
        chip->setCheckable(true);
        chip->setAutoDefault(false);
        connect(chip, &QPushButton::clicked, this, [this, type] { chooseType(type); });
        m_chips[i] = chip;
        chips->addWidget(chip);
    }
    column->addLayout(chips);

    auto* grid = new QGridLayout;
    int row = 0;
    m_totalLabel = new QLabel(form);
    m_total = new QLabel(form);
    m_total->setObjectName(QStringLiteral("total"));
    QFont big = m_total->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_total->setFont(big);
    grid->addWidget(m_totalLabel, row, 0);
    grid->addWidget(m_total, row++, 1);

    m_paidLabel = new QLabel(form);
    m_paid = field(QStringLiteral("paid"));
    m_paid->installEventFilter(this);
    m_payFull = new QPushButton(form);
    m_payFull->setObjectName(QStringLiteral("payFull"));
    m_payFull->setAutoDefault(false);
    auto* paidRow = new QHBoxLayout;
    paidRow->addWidget(m_paid, 1);
    paidRow->addWidget(m_payFull);
    grid->addWidget(m_paidLabel, row, 0);
    grid->addLayout(paidRow, row++, 1);
    m_paidError = new QLabel(form);
    m_paidError->setObjectName(QStringLiteral("paidError"));
    m_paidError->setStyleSheet(QStringLiteral("color: #C62828;"));
    grid->addWidget(m_paidError, row++, 1);

    m_surplus = new QCheckBox(form);
    m_surplus->setObjectName(QStringLiteral("surplusBox"));
    grid->addWidget(m_surplus, row++, 0, 1, 2);

    m_discountLabel = new QLabel(form);
    m_discount = field(QStringLiteral("discount"));
    m_discount->installEventFilter(this);
    m_percentLabel = new QLabel(form);
    m_percent = field(QStringLiteral("percent"));
    m_percent->installEventFilter(this);
    auto* discountRow = new QHBoxLayout;
    discountRow->addWidget(m_discount, 1);
    discountRow->addWidget(m_percentLabel);
    discountRow->addWidget(m_percent, 1);
    grid->addWidget(m_discountLabel, row, 0);
    grid->addLayout(discountRow, row++, 1);

    m_restLabel = new QLabel(form);
    m_rest = field(QStringLiteral("rest"));
    m_rest->setReadOnly(true);
    grid->addWidget(m_restLabel, row, 0);
    grid->addWidget(m_rest, row++, 1);
    column->addLayout(grid);

    m_clientTitle = new QLabel(form);
    QFont bold = m_clientTitle->font();
    bold.setBold(true);
    m_clientTitle->setFont(bold);
    column->addWidget(m_clientTitle);
    m_clientLabel = new QLabel(form);
    column->addWidget(m_clientLabel);
    m_client = field(QStringLiteral("client"));
    column->addWidget(m_client);
    m_suggestions = new QListWidget(form);
    m_suggestions->setObjectName(QStringLiteral("clientSuggestions"));
    m_suggestions->setMaximumHeight(qMax(80, m_screenSize.height() / 5));
    column->addWidget(m_suggestions);
    m_clientError = new QLabel(payform::clientMissingText, form);
    m_clientError->setObjectName(QStringLiteral("clientError"));
    m_clientError->setStyleSheet(QStringLiteral("color: #C62828;"));
    column->addWidget(m_clientError);
    m_balance = new QLabel(form);
    m_balance->setObjectName(QStringLiteral("clientBalance"));
    m_balance->setMargin(6);
    column->addWidget(m_balance);

    m_noteLabel = new QLabel(form);
    column->addWidget(m_noteLabel);
    m_note = field(QStringLiteral("note"));
    column->addWidget(m_note);

    m_save = new QPushButton(form);
    m_save->setObjectName(QStringLiteral("save"));
    m_save->setAutoDefault(false);
    m_cancel = new QPushButton(form);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    column->addLayout(buttons);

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
    return form;
}

QWidget* PayDialog::buildSavingFace()
{
    auto* face = new QWidget(panel());
    face->setObjectName(QStringLiteral("savingFace"));
    auto* column = new QVBoxLayout(face);
    column->addStretch();
    auto* progress = new QProgressBar(face);
    progress->setRange(0, 0);
    column->addWidget(progress);
    m_savingText = new QLabel(QStringLiteral("جاري التحميل..."), face);
    m_savingText->setAlignment(Qt::AlignCenter);
    column->addWidget(m_savingText);
    column->addStretch();
    return face;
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
    const payform::SaveMoment moment{Shop::dateStr(),
                                     pos::arabicToEnglishNumbers(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")))};
    const std::optional<sales::SaleInput> input = payform::prepareSave(m_state, m_values, moment);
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
    m_balance->setText((owed ? S::Foryou() : S::Uponyou()) + QLatin1Char(' ') + money::decimalText(owed ? balance : -balance));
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
