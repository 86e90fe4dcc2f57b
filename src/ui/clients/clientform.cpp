/*
 * Shows one form for both adding and editing a client; the mode picks the title, the database call
 * and what follows a save. Widgets live in arrays indexed by Field, so the lists of names and
 * values must keep that order. Refusals are gathered in m_refusal, by testName() while typing and
 * by save() from its result, and showErrors() alone puts them on screen. The price code is kept in
 * m_priceCode apart from the combo box, since a stored code may have no entry there. Editcl fills
 * the form from the list's texts, then reads the price code afresh.
 */
#include "ui/clients/clientform.h"

#include "base/texts/s.h"
#include "ui/shell/navigator.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/snackbar.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Object names by Field index: the order must match the enum, as buildBody() pairs them by
// position.
const char* const fieldNames[] = {"name", "barcode", "address", "phone", "nif",
                                  "ai",   "rc",      "nis",     "creditLimit", "paymentTerm"};


QFrame* framed(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("formFrame"));
    // The selector names the frame itself; a bare QFrame rule would also draw the border around
    // the labels inside, since QLabel is a QFrame.
    frame->setStyleSheet(QStringLiteral("#formFrame { border: 1px solid #90a4ae; border-radius: 10px; }"));
    return frame;
}

using partyform::cell;
using partyform::errorLabel;

} // namespace

ClientForm::ClientForm(Mode mode, qint64 clientId, QWidget* parent)
    : PartyFormPage({mode == Mode::Add ? QStringLiteral("Addcleint2") : QStringLiteral("Editcl"), 60, {},
                     mode == Mode::Add},
                    parent)
    , m_mode(mode)
    , m_clientId(clientId)
{
    // The body comes first: the connections and retranslate() below use the widgets it creates.
    QWidget* body = buildBody();
    setBody(body, field(Name));

    // textEdited fires only for the user's typing, so fill() and the clearing after a save do not
    // start a name test.
    connect(field(Name), &QLineEdit::textEdited, this, &ClientForm::testName);
    // Editing the limit only withdraws its old refusal; the new text is judged at the next save.
    // The payment term works the same way.
    connect(field(CreditLimit), &QLineEdit::textEdited, this, [this] {
        m_refusal.creditLimit = false;
        showErrors();
    });
    connect(field(PaymentTerm), &QLineEdit::textEdited, this, [this] {
        m_refusal.paymentTerm = false;
        showErrors();
    });
    // activated comes only from a choice by the user. currentIndexChanged would also fire when
    // takePriceCode() moves the box, and would replace an unlisted code with 0.
    connect(m_priceMode, &QComboBox::activated, this, [this](int index) { m_priceCode = index; });
    connect(m_save, &QPushButton::clicked, this, &ClientForm::save);

    // Needed before the form is shown: buildBody() leaves the labels, the captions and the price
    // entries without text.
    retranslate();
    showErrors();
}

QWidget* ClientForm::buildBody()
{
    auto* body = new QWidget;
    for (int i = 0; i < FieldCount; ++i) {
        m_fields[i] = new QLineEdit(body);
        m_fields[i]->setObjectName(QString::fromLatin1(fieldNames[i]));
        m_fields[i]->setMinimumHeight(36);
        m_labels[i] = new QLabel(body);
    }
    // This only suggests a keyboard to the input method and does not restrict the text, so the
    // amounts can still be refused at a save.
    for (Field f : {Phone, CreditLimit, PaymentTerm})
        field(f)->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Numbers and codes read left to right in an Arabic screen too.
    for (Field f : {Barcode, Phone, Nif, Ai, Rc, Nis, CreditLimit, PaymentTerm})
        field(f)->setLayoutDirection(Qt::LeftToRight);
    for (Field f : {CreditLimit, PaymentTerm})
        field(f)->setStyleSheet(QStringLiteral("QLineEdit { background: #fff3e0; }"));
    m_nameError = errorLabel(QStringLiteral("nameError"), body);
    m_creditLimitError = errorLabel(QStringLiteral("creditLimitError"), body);
    m_paymentTermError = errorLabel(QStringLiteral("paymentTermError"), body);

    m_priceCaption = new QLabel(body);
    m_priceMode = new QComboBox(body);
    m_priceMode->setObjectName(QStringLiteral("priceMode"));
    // One entry a code, named by retranslate().
    for (int code = 0; code < clients::priceModeCount; ++code)
        m_priceMode->addItem(QString());
    m_priceMode->setCurrentIndex(int(m_priceCode));

    auto* first = framed(body);
    auto* firstGrid = new QGridLayout(first);
    firstGrid->addLayout(cell(m_labels[Name], field(Name), m_nameError), 0, 0);
    firstGrid->addLayout(cell(m_labels[Barcode], field(Barcode)), 0, 1);
    firstGrid->addLayout(cell(m_labels[Address], field(Address)), 1, 0);
    firstGrid->addLayout(cell(m_labels[Phone], field(Phone)), 1, 1);
    firstGrid->addLayout(cell(m_priceCaption, m_priceMode), 2, 0, 1, 2);

    m_limitCaption = new QLabel(body);
    m_limitCaption->setWordWrap(true);
    m_termCaption = new QLabel(body);
    m_termCaption->setWordWrap(true);
    auto* second = framed(body);
    auto* secondGrid = new QGridLayout(second);
    secondGrid->addLayout(cell(m_labels[Nif], field(Nif)), 0, 0);
    secondGrid->addLayout(cell(m_labels[Ai], field(Ai)), 0, 1);
    secondGrid->addLayout(cell(m_labels[Rc], field(Rc)), 1, 0);
    secondGrid->addLayout(cell(m_labels[Nis], field(Nis)), 1, 1);
    secondGrid->addWidget(m_limitCaption, 2, 0);
    secondGrid->addWidget(m_termCaption, 2, 1);
    secondGrid->addLayout(cell(m_labels[CreditLimit], field(CreditLimit), m_creditLimitError), 3, 0);
    secondGrid->addLayout(cell(m_labels[PaymentTerm], field(PaymentTerm), m_paymentTermError), 3, 1);

    m_save = partyform::saveButton(body, QStringLiteral("background: #a5d6a7;"));

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(16);
    column->addWidget(first);
    column->addWidget(second);
    column->addWidget(m_save);
    column->addStretch(1);
    return body;
}

void ClientForm::fill(const clients::EditTexts& t)
{
    // Same order as Field: a value out of place would land in another field without any error.
    const QString values[FieldCount] = {t.name, t.barcode, t.address, t.phone, t.nif,
                                        t.ai,   t.rc,      t.nis,     t.creditLimit, t.paymentTerm};
    for (int i = 0; i < FieldCount; ++i)
        m_fields[i]->setText(values[i]);
}

void ClientForm::takePriceCode(qint64 code)
{
    // The code is kept as given even when the box cannot show it. A code of -1 displays the first
    // entry, yet fields() still returns -1 until the user picks an entry.
    m_priceCode = code;
    m_priceMode->setCurrentIndex(code >= 0 && code < m_priceMode->count() ? int(code) : 0);
}

clients::ClientFields ClientForm::fields() const
{
    clients::ClientFields f;
    f.name = field(Name)->text();
    f.barcode = field(Barcode)->text();
    f.address = field(Address)->text();
    f.phone = field(Phone)->text();
    f.nif = field(Nif)->text();
    f.ai = field(Ai)->text();
    f.rc = field(Rc)->text();
    f.nis = field(Nis)->text();
    f.creditLimit = field(CreditLimit)->text();
    f.paymentTerm = field(PaymentTerm)->text();
    // Taken from the kept code and not from the box's index, so an unlisted code survives a save
    // that leaves the box alone.
    f.prix = m_priceCode;
    return f;
}

// Runs at each edit of the name, with the client's id (0 when adding) passed along to the test. If
// the test itself fails, the name counts as having no problem and only the log tells of it, so a
// database error does not show up as a wrong name.
void ClientForm::testName(const QString& name)
{
    auto problem = clients::nameProblem(m_db, name, m_clientId);
    if (!problem)
        qWarning().noquote() << "client form: name test:" << problem.failure().detail;
    m_refusal.name = problem.valueOr(clients::NameProblem::None);
    showErrors();
}

void ClientForm::save()
{
    // Disabled for the length of the write and enabled again before the result is looked at, so
    // each way out below leaves the button usable.
    m_save->setEnabled(false);
    const clients::ClientFields f = fields();
    auto saved = m_mode == Mode::Add ? clients::addClient(m_db, f) : clients::editClient(m_db, m_clientId, f);
    m_save->setEnabled(true);
    // The write itself failed: the texts stay as typed, so the user can press save again.
    if (!saved) {
        qWarning().noquote() << "client form: save:" << saved.failure().detail;
        snackbar::showError(this, saved.failure().userText());
        return;
    }
    // A call can succeed and still refuse fields. Taking over the whole set also clears marks left
    // from an earlier attempt.
    m_refusal = saved.value().refused;
    showErrors();
    if (m_refusal.any())
        return;

    if (m_mode == Mode::Edit) {
        // Shown on the window because this page is about to be popped; a message placed on the
        // page would go with it.
        partyform::showSaved(window());
        if (Navigator* nav = Navigator::of(this))
            nav->pop();
        return;
    }
    // In add mode the page stays open, emptied and with the focus on the name, ready for the next
    // client.
    for (QLineEdit* f : m_fields)
        f->clear();
    partyform::showSaved(this);
    field(Name)->setFocus();
}

void ClientForm::showErrors()
{
    using clients::NameProblem;
    // Any problem other than TooShort selects the "taken" text, None included; the visibility set
    // next keeps that text from showing when there is no problem.
    m_nameError->setText(m_refusal.name == NameProblem::TooShort ? S::clientNameTooShort() : S::clientNameTaken());
    m_nameError->setVisible(m_refusal.name != NameProblem::None);
    m_creditLimitError->setText(S::clientAmountInvalid());
    m_creditLimitError->setVisible(m_refusal.creditLimit);
    m_paymentTermError->setText(S::clientAmountInvalid());
    m_paymentTermError->setVisible(m_refusal.paymentTerm);
}

void ClientForm::retranslate()
{
    bar()->setTitle(m_mode == Mode::Add ? S::Addamil() : S::EditCustomerInformation());
    m_labels[Name]->setText(S::clientnm());
    m_labels[Barcode]->setText(S::custbrc());
    m_labels[Address]->setText(S::Address());
    m_labels[Phone]->setText(S::Phonenum());
    // "(NIF)" before the tax number's label, once: some languages' label
    // already names it.
    const QString nif = S::Clttaxnum();
    // A label "Tax number" becomes "(NIF)Tax number", while "NIF number" stays as it is.
    m_labels[Nif]->setText(nif.contains(QStringLiteral("NIF")) ? nif : QStringLiteral("(NIF)") + nif);
    m_labels[Ai]->setText(S::Clttainum());
    m_labels[Rc]->setText(S::BusinessRegIdent());
    m_labels[Nis]->setText(S::Cltta());
    m_labels[CreditLimit]->setText(S::custthreshold());
    m_labels[PaymentTerm]->setText(S::numbdays());
    m_priceCaption->setText(S::CustPri());
    const QString priceModes[clients::priceModeCount] = {S::clientPriceUnset(), S::Salepri() + QStringLiteral(" 1"),
                                                         S::Salepri() + QStringLiteral(" 2"),
                                                         S::Salepri() + QStringLiteral(" 3"), S::clientPriceLast()};
    // Entries are renamed in place, which keeps the current choice; clearing and refilling the box
    // would lose it.
    for (int code = 0; code < clients::priceModeCount; ++code)
        m_priceMode->setItemText(code, priceModes[code]);
    m_save->setText(S::Save());
    m_limitCaption->setText(S::Custlimitbill());
    m_termCaption->setText(S::Custlimitalert());
    showErrors();
}

// The id 0 goes with add mode, where save() does not pass it on.
Addcleint2::Addcleint2(QWidget* parent)
    : ClientForm(Mode::Add, 0, parent)
{
}

Editcl::Editcl(qint64 clientId, const QStringList& texts, QWidget* parent)
    : ClientForm(Mode::Edit, clientId, parent)
{
    fill(clients::EditTexts::fromList(texts));
    // Code 0 is the starting point, and it remains if the read below fails or finds no stored
    // code.
    takePriceCode(0);
    // The price mode as stored now, not as the list read it.
    auto stored = clients::storedPriceMode(db(), clientId);
    // Two separate cases: a failed read is logged, while a successful one without a value changes
    // nothing.
    if (!stored)
        qWarning().noquote() << "client form: price mode:" << stored.failure().detail;
    else if (stored.value())
        takePriceCode(*stored.value());
}
