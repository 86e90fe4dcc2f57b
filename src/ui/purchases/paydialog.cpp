#include "ui/purchases/paydialog.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/account/access.h"
#include "domain/purchases/branches.h"
#include "domain/purchases/posting.h"
#include "domain/purchases/state.h"
#include "ui/home/home.h"
#include "ui/shared/barcodeawaretextfield.h"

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

// Sets a field's text only when it differs, so that the field being typed
// in keeps its cursor.
void showText(QLineEdit* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
}

QString now(const char* format)
{
    return pos::arabicToEnglishNumbers(QDateTime::currentDateTime().toString(QString::fromLatin1(format)));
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

void PurchasePayDialog::reject()
{
    // A posting under way ends the dialog itself.
    if (m_values.isPosting)
        return;
    OverlayDialog::reject();
}

BarcodeAwareTextField* PurchasePayDialog::field(const QString& name)
{
    auto* f = new BarcodeAwareTextField(m_reader, panel());
    f->setObjectName(name);
    return f;
}

QWidget* PurchasePayDialog::buildForm()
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
    m_paid->setSelectAllOnTap(true);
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
    m_discount->setSelectAllOnTap(true);
    m_percentLabel = new QLabel(form);
    m_percent = field(QStringLiteral("percent"));
    m_percent->setSelectAllOnTap(true);
    auto* discountRow = new QHBoxLayout;
    discountRow->addWidget(m_discount, 1);
    discountRow->addWidget(m_percentLabel);
    discountRow->addWidget(m_percent, 1);
    grid->addWidget(m_discountLabel, row, 0);
    grid->addLayout(discountRow, row++, 1);

    m_restLabel = new QLabel(form);
    m_rest = field(QStringLiteral("rest"));
    m_rest->setReadOnly(true);
    m_rest->setStyleSheet(QStringLiteral("color: #C62828; font-weight: bold;"));
    grid->addWidget(m_restLabel, row, 0);
    grid->addWidget(m_rest, row++, 1);
    column->addLayout(grid);

    m_supplierTitle = new QLabel(form);
    QFont bold = m_supplierTitle->font();
    bold.setBold(true);
    m_supplierTitle->setFont(bold);
    column->addWidget(m_supplierTitle);
    m_supplierLabel = new QLabel(form);
    column->addWidget(m_supplierLabel);
    m_supplier = field(QStringLiteral("supplier"));
    QFont large = m_supplier->font();
    large.setPointSize(large.pointSize() + 2);
    large.setBold(true);
    m_supplier->setFont(large);
    column->addWidget(m_supplier);
    m_suggestions = new QListWidget(form);
    m_suggestions->setObjectName(QStringLiteral("supplierSuggestions"));
    m_suggestions->setMinimumHeight(30);
    m_suggestions->setMaximumHeight(qMax(80, m_screenSize.height() / 5));
    column->addWidget(m_suggestions);
    m_balance = new QLabel(form);
    m_balance->setObjectName(QStringLiteral("supplierBalance"));
    m_balance->setAlignment(Qt::AlignCenter);
    m_balance->setMargin(6);
    column->addWidget(m_balance);

    m_noteLabel = new QLabel(form);
    column->addWidget(m_noteLabel);
    m_note = field(QStringLiteral("note"));
    column->addWidget(m_note);

    m_refusal = new QLabel(form);
    m_refusal->setObjectName(QStringLiteral("refusal"));
    m_refusal->setWordWrap(true);
    m_refusal->setStyleSheet(QStringLiteral("color: #C62828;"));
    column->addWidget(m_refusal);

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
        payform::typePaid(m_state, m_values, pos::keepLeadingNumber(text));
        showState();
    });
    connect(m_payFull, &QPushButton::clicked, this, [this] {
        payform::payFull(m_state, m_values);
        showState();
    });
    connect(m_surplus, &QCheckBox::toggled, this, [this](bool ticked) { m_state.addSurplusToBalance = ticked; });
    connect(m_discount, &QLineEdit::textEdited, this, [this](const QString& text) {
        payform::typeDiscount(m_state, m_values, pos::keepLeadingNumber(text));
        showState();
    });
    connect(m_percent, &QLineEdit::textEdited, this, [this](const QString& text) {
        payform::typePercent(m_state, m_values, pos::keepLeadingNumber(text));
        showState();
    });
    connect(m_supplier, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (Status read = payform::typeSupplier(m_db, m_state, text); !read)
            qWarning().noquote() << "supplier suggestions:" << read.failure().detail;
        showState();
    });
    connect(m_supplier, &QLineEdit::returnPressed, this, [this] {
        m_state.showSupplierSuggestions = false;
        showState();
    });
    connect(m_suggestions, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int i = m_suggestions->row(item);
        if (i < 0 || i >= m_state.supplierSuggestions.size())
            return;
        if (Status read = payform::pickSupplier(m_db, m_state, m_values, m_state.supplierSuggestions.at(i)); !read)
            qWarning().noquote() << "supplier balance:" << read.failure().detail;
        showState();
    });
    connect(m_note, &QLineEdit::textEdited, this, [this](const QString& text) { m_state.noteController.text = text; });
    connect(m_save, &QPushButton::clicked, this, &PurchasePayDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &PurchasePayDialog::reject);
    return form;
}

QWidget* PurchasePayDialog::buildSavingFace()
{
    auto* face = new QWidget(panel());
    face->setObjectName(QStringLiteral("savingFace"));
    face->setMinimumSize(150, 150);
    auto* column = new QVBoxLayout(face);
    column->addStretch();
    auto* progress = new QProgressBar(face);
    progress->setRange(0, 0);
    column->addWidget(progress);
    auto* text = new QLabel(QStringLiteral("جاري التحميل..."), face);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch();
    return face;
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
    const payform::SaveMoment moment{now("yyyy-MM-dd"), now("HH:mm:ss")};
    const std::optional<purchases::PurchaseInput> input = payform::prepareSave(m_state, m_values, moment);
    if (!input) {
        showState();
        return;
    }

    m_values.isPosting = true;
    showState();
    m_faces->repaint();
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
    const purchases::NewBuyScreenState& s = m_state;
    m_faces->setCurrentIndex(m_values.isPosting ? 1 : 0);

    for (int i = 0; i < 5; ++i)
        m_chips[i]->setChecked(m_values.paymentType == chipTypes[i]);
    m_chips[1]->setVisible(s.allowTerm);
    m_chips[4]->setVisible(s.allowPurchaseOrder);

    m_total->setText(money::cutTowardZeroText(s.decimalplaces, s.total));
    showText(m_paid, s.paidController.text);
    showText(m_discount, s.discountController.text);
    showText(m_percent, s.discountPercentController.text);
    showText(m_rest, s.restController.text);
    showText(m_supplier, s.supplierController.text);
    showText(m_note, s.noteController.text);

    QString caption;
    if (m_values.paidBelowTotalError)
        caption = purchases::paidBelowText;
    else if (m_values.paidAtLeastTotalError)
        caption = purchases::paidAtLeastText;
    m_paidError->setText(caption);
    m_paidError->setVisible(!caption.isEmpty());
    m_refusal->setText(m_values.refusalText);
    m_refusal->setVisible(!m_values.refusalText.isEmpty());

    m_surplus->setVisible(s.allowSurplusToBalance && s.cashOverpaid);
    m_surplus->setChecked(s.addSurplusToBalance);
    const QString fill = m_discountAllowed ? QStringLiteral("white") : QStringLiteral("#EEEEEE");
    for (QLineEdit* f : {static_cast<QLineEdit*>(m_discount), static_cast<QLineEdit*>(m_percent)}) {
        f->setEnabled(m_discountAllowed);
        f->setStyleSheet(QStringLiteral("background: %1;").arg(fill));
    }

    m_suggestions->clear();
    for (const Row& supplier : s.supplierSuggestions) {
        QString text = supplier.text(QStringLiteral("resc_name"));
        const QString phone = supplier.text(QStringLiteral("resc_number"));
        if (!phone.isEmpty())
            text += QLatin1Char('\n') + phone;
        m_suggestions->addItem(text);
    }
    m_suggestions->setVisible(s.showSupplierSuggestions && !s.supplierSuggestions.isEmpty());

    const payform::BalanceBox box = payform::balanceBox(s, m_values);
    m_balance->setVisible(box.shown);
    m_balance->setText((box.owesShop ? S::Uponyou() : S::Foryou()) + QLatin1Char(' ') + box.text);
    m_balance->setStyleSheet(box.owesShop ? QStringLiteral("background: #FFCDD2; color: #B71C1C; font-weight: bold;")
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
        m_chips[i]->setText(chipText(chipTypes[i]));
    m_totalLabel->setText(S::total());
    m_paidLabel->setText(S::Amountpaid());
    m_payFull->setText(S::Paythefullamoun());
    m_surplus->setText(S::Addingtheremainingpaymencustomesbalance());
    m_discountLabel->setText(S::Discount());
    m_percentLabel->setText(QStringLiteral(" نسبة  الخصم%"));
    m_restLabel->setText(S::Thebalance());
    m_supplierTitle->setText(S::Saveansupplieraccount());
    m_supplierLabel->setText(S::Suppliersearch());
    m_supplier->setPlaceholderText(S::SearchForSupplierOrTypeName());
    m_noteLabel->setText(S::Notefact());
    m_note->setPlaceholderText(S::Noteforinvoice());
    m_save->setText(S::save());
    m_cancel->setText(S::Cancel());
    showState();
}
