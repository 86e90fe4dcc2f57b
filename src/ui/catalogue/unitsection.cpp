/*
 * Shows and edits the unit part of a product form whose data lives in a shared ProductFormState.
 * The user's picks are written straight into that state, and changes from the database go into the
 * state first and reach the pickers through showState(). Adding or deleting a unit name works on
 * the database and then reads the list again with loadUnits(). The state and the database are held
 * by reference and must outlive this widget.
 */
#include "ui/catalogue/unitsection.h"

#include "base/texts/s.h"
#include "ui/catalogue/deletablepicker.h"
#include "ui/catalogue/labelledfield.h"
#include "ui/catalogue/namedialog.h"
#include "ui/catalogue/productformstate.h"
#include "ui/products/sectionparts.h"
#include "ui/widgets/confirmdelete.h"
#include "ui/widgets/snackbar.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

UnitSection::UnitSection(ProductFormState& state, SqlDb& db, LabelledField* unitsCount, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_db(db)
{
    setObjectName(QStringLiteral("unitSection"));
    m_base = new DeletablePicker(this);
    m_base->setObjectName(QStringLiteral("baseUnit"));
    // activated fires when the user picks, not when code changes the index, so refilling the
    // picker in showState() does not write back into the form.
    connect(m_base, &QComboBox::activated, this, [this](int index) {
        m_state.form.baseUnit = m_base->itemText(index);
    });
    connect(m_base, &DeletablePicker::deleteRequested, this, &UnitSection::deleteUnit);

    m_add = sectionparts::addButton(QStringLiteral("addUnit"), this);
    connect(m_add, &QToolButton::clicked, this, &UnitSection::addUnit);

    m_larger = new QComboBox(this);
    m_larger->setObjectName(QStringLiteral("largerUnit"));
    connect(m_larger, &QComboBox::activated, this, [this](int index) { m_state.largerPick = index; });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(15);
    m_baseBox = sectionparts::labelled(S::catalogue_baseUnit(), m_base, this);
    row->addWidget(m_baseBox, 3);
    row->addWidget(m_add, 0, Qt::AlignBottom);
    // The layout makes the field a child of this section, so it is destroyed with it although the
    // caller created it.
    row->addWidget(unitsCount, 2);
    m_largerBox = sectionparts::labelled(S::catalogue_largerUnit(), m_larger, this);
    row->addWidget(m_largerBox, 3);
}

void UnitSection::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void UnitSection::retranslate()
{
    // The captions alone are renewed; the unit names are data and stay as stored.
    sectionparts::relabel(m_baseBox, S::catalogue_baseUnit());
    sectionparts::relabel(m_largerBox, S::catalogue_largerUnit());
}

void UnitSection::loadUnits()
{
    auto names = catalogue::unitNames(m_db);
    // On a failed read the previous names and the pickers stay as they are.
    if (!names)
        return;
    m_state.unitNames = QStringList{catalogue::noUnit} + names.value();
    showState();
}

// Choices are added to those already in the state, so a second call with the same name lists them
// twice. A pickId of 0 means no pick. If one choice was there and the second one added matches,
// the list holds 3 and largerPick becomes 2.
void UnitSection::addLargerChoices(const QString& name, qint64 pickId)
{
    auto choices = catalogue::sameNameChoices(m_db, name, m_state.productId);
    if (!choices)
        return;
    for (const catalogue::UnitChoice& choice : choices.value()) {
        m_state.largerChoices.append(choice);
        if (pickId != 0 && choice.id == pickId)
            m_state.largerPick = int(m_state.largerChoices.size()) - 1;
    }
    showState();
}

void UnitSection::showState()
{
    m_base->setEntries(m_state.unitNames, m_state.form.baseUnit);
    // Clearing and filling move the combo's current index; the blocker keeps those passing values
    // from listeners until the index from the state is set.
    const QSignalBlocker quiet(m_larger);
    m_larger->clear();
    for (const catalogue::UnitChoice& choice : std::as_const(m_state.largerChoices))
        m_larger->addItem(choice.name);
    m_larger->setCurrentIndex(m_state.largerPick);
}

void UnitSection::addUnit()
{
    NameDialog::Texts texts;
    texts.title = S::catalogue_addUnit();
    texts.label = S::catalogue_unitName();
    texts.hint = S::catalogue_enterUnitName();
    texts.exists = S::catalogue_unitExists();
    texts.failed = S::catalogue_addUnitFailed();
    // The first function stores the new name, the second reads the list again so that it appears
    // in the picker.
    NameDialog::ask(
        this, texts, m_state.dialogName, !m_state.editing(),
        [this](const QString& name) { return catalogue::addUnitName(m_db, name); }, [this] { loadUnits(); },
        S::catalogue_unitAdded());
}

void UnitSection::deleteUnit(const QString& name)
{
    // The name is escaped so that one like a<b appears in the question as typed and is not read as
    // markup.
    const QString question = S::catalogue_deleteUnitQuestion().arg(name.toHtmlEscaped());
    if (!catalogueui::confirmDelete(this, S::cashbox_confirmDelete(), question))
        return;
    auto deleted = catalogue::deleteUnitName(m_db, name);
    if (!deleted) {
        snackbar::showError(this, S::catalogue_deleteUnitError().arg(deleted.failure().userText()));
        return;
    }
    // The statement can succeed and still remove nothing, for instance when the name is already
    // gone; that is reported as a failure and the state is left alone.
    if (deleted.value() == 0) {
        snackbar::showError(this, S::catalogue_deleteUnitFailed());
        return;
    }
    // The state is corrected before the list is read again, so the form does not keep the deleted
    // unit even if that read fails. A product using it falls back to the first entry, or to noUnit
    // if the list is empty.
    m_state.unitNames.removeAll(name);
    if (m_state.form.baseUnit == name)
        m_state.form.baseUnit = m_state.unitNames.value(0, catalogue::noUnit);
    sectionparts::showDone(this, S::catalogue_unitDeleted().arg(name));
    loadUnits();
}
