/*
 * Adds suppliers one after another from a single card. Each edit of the name runs testName, which
 * sets m_nameExists and m_longEnough; showState turns these two flags into the error text and the
 * state of the button. save stores the fields, and a refusal comes back through the same flags, so
 * whoever changes them must call showState afterwards.
 */
#include "ui/suppliers/addresc.h"

#include "base/texts/s.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {


using partyform::cell;

} // namespace

Addresc::Addresc(QWidget* parent)
    : PartyFormPage({QStringLiteral("Addresc"), 70, Qt::AlignVCenter, true}, parent)
{
    QWidget* body = buildCard();
    setBody(body, field(Name));

    // textEdited reports the user's typing only, so clearing the form in save does not start the
    // test.
    connect(field(Name), &QLineEdit::textEdited, this, &Addresc::testName);
    connect(m_save, &QPushButton::clicked, this, &Addresc::save);

    retranslate();
    showState();
}

QWidget* Addresc::buildCard()
{
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("supplierCard"));
    card->setStyleSheet(QStringLiteral("#supplierCard { background: white; border: 1px solid #cfd8dc; "
                                       "border-radius: 12px; }"));
    m_fields = supplierfieldset::make(card, 40);
    // The loop variable refers to the array's own pointer, so the assignment fills m_labels
    // itself.
    for (QLabel*& label : m_labels)
        label = new QLabel(card);
    m_nameError = partyform::errorLabel(QStringLiteral("nameError"), card);

    m_save = partyform::saveButton(card, QStringLiteral("background: #bdbdbd; color: #f5f5f5;"));
    m_save->setText(S::Save());

    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(14);
    grid->addLayout(cell(m_labels[Name], field(Name), m_nameError), 0, 0);
    grid->addLayout(cell(m_labels[Address], field(Address)), 0, 1);
    grid->addLayout(cell(m_labels[Phone], field(Phone)), 1, 0, 1, 2);
    grid->addLayout(cell(m_labels[Nif], field(Nif)), 2, 0);
    grid->addLayout(cell(m_labels[Ai], field(Ai)), 2, 1);
    grid->addLayout(cell(m_labels[Rc], field(Rc)), 3, 0);
    grid->addLayout(cell(m_labels[Nis], field(Nis)), 3, 1);
    grid->addWidget(m_save, 4, 0, 1, 2);
    return card;
}

// A failed lookup is only logged and counts as a free name, so the button can stay enabled; save
// still handles a refusal by addSupplier. The length is taken as typed: one character is too
// short, two are enough.
void Addresc::testName(const QString& name)
{
    auto taken = suppliers::calculateElementCount(m_db, name);
    if (!taken)
        qWarning().noquote() << "add supplier: name test:" << taken.failure().detail;
    m_nameExists = taken.valueOr(false);
    m_longEnough = name.size() > 1;
    showState();
}

void Addresc::save()
{
    // A fresh or just emptied form has its button enabled, because m_longEnough starts true, so
    // the empty name must be stopped here. The second test covers calls to save that do not come
    // from a click.
    if (field(Name)->text().isEmpty() || !m_save->isEnabled())
        return;
    m_save->setEnabled(false);
    auto saved = suppliers::addSupplier(m_db, supplierfieldset::read(m_fields));
    if (!saved) {
        qWarning().noquote() << "add supplier: save:" << saved.failure().detail;
        // Restores the button from the flags; the typed fields are kept.
        showState();
        snackbar::showError(this, saved.failure().userText());
        return;
    }
    if (saved.value().refused != suppliers::NameProblem::None) {
        // Stored meanwhile under that name, from another workstation.
        m_nameExists = saved.value().refused == suppliers::NameProblem::Exists;
        m_longEnough = saved.value().refused != suppliers::NameProblem::TooShort;
        showState();
        return;
    }
    for (QLineEdit* f : m_fields)
        f->clear();
    // testName did not run for the cleared field, so the flags are set by hand to those of a fresh
    // form: no error shown, although the name is empty.
    m_nameExists = false;
    m_longEnough = true;
    showState();
    partyform::showSaved(this);
    field(Name)->setFocus();
}

// Too short wins over taken when both flags would show an error, and either one disables the
// button.
void Addresc::showState()
{
    m_nameError->setText(!m_longEnough ? S::supplierNameTooShort() : S::supplierNameTaken());
    m_nameError->setVisible(!m_longEnough || m_nameExists);
    m_save->setEnabled(m_longEnough && !m_nameExists);
}

void Addresc::retranslate()
{
    bar()->setTitle(S::Addnsup());
    m_labels[Name]->setText(S::SupplierName());
    m_labels[Address]->setText(S::SupplierAddress());
    m_labels[Phone]->setText(S::SupplierPhoneNumber());
    // These labels start with Latin letters: a right-to-left mark keeps the
    // line reading from the right in an Arabic screen.
    const QString mark = QGuiApplication::isRightToLeft() ? QStringLiteral("\u200F") : QString();
    m_labels[Nif]->setText(mark + S::supplierNif());
    m_labels[Ai]->setText(mark + S::supplierAi());
    m_labels[Rc]->setText(mark + S::supplierRc());
    m_labels[Nis]->setText(mark + S::supplierNis());
}
