/*
 * Lays out the description, tax and category of a product form and ties the two pickers to the
 * shared form state. A user's pick is written into the state; the load methods read names from the
 * database into the state, and showState copies the state back into the pickers. The constructor
 * leaves the pickers empty, so the lists must be loaded afterwards. The state and the database are
 * held by reference and must outlive the row.
 */
#include "ui/catalogue/categorytaxrow.h"

#include "base/texts/s.h"
#include "ui/catalogue/deletablepicker.h"
#include "ui/catalogue/labelledfield.h"
#include "ui/catalogue/namedialog.h"
#include "ui/catalogue/productformstate.h"
#include "ui/products/categorydelete.h"
#include "ui/products/sectionparts.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

CategoryTaxRow::CategoryTaxRow(ProductFormState& state, SqlDb& db, LabelledField* description, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_db(db)
{
    setObjectName(QStringLiteral("categoryTaxRow"));
    m_tax = new QComboBox(this);
    m_tax->setObjectName(QStringLiteral("tax"));
    // activated fires for a user's choice and not for setCurrentIndex, so refilling the picker
    // does not write back into the form.
    connect(m_tax, &QComboBox::activated, this, [this](int index) { chooseTax(m_tax->itemText(index)); });

    m_category = new DeletablePicker(this);
    m_category->setObjectName(QStringLiteral("category"));
    m_category->setUndeletable({catalogue::noCategory});
    connect(m_category, &QComboBox::activated, this,
            [this](int index) { m_state.form.category = m_category->itemText(index); });
    connect(m_category, &DeletablePicker::deleteRequested, this, &CategoryTaxRow::deleteCategory);

    m_add = sectionparts::addButton(QStringLiteral("addCategory"), this);
    connect(m_add, &QToolButton::clicked, this, &CategoryTaxRow::addCategory);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(15);
    // The layout makes this row the parent of the description field, which is then deleted with
    // it.
    row->addWidget(description, 4);
    m_taxBox = sectionparts::labelled(S::Tax().trimmed(), m_tax, this);
    row->addWidget(m_taxBox, 2);
    m_categoryBox = sectionparts::labelled(S::Classification(), m_category, this);
    row->addWidget(m_categoryBox, 3);
    row->addWidget(m_add, 0, Qt::AlignBottom);
}

void CategoryTaxRow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void CategoryTaxRow::retranslate()
{
    sectionparts::relabel(m_taxBox, S::Tax().trimmed());
    sectionparts::relabel(m_categoryBox, S::Classification());
}

void CategoryTaxRow::loadTaxes()
{
    // A failed read leaves the former names and the chosen tax as they were.
    auto names = catalogue::taxNames(m_db);
    if (!names)
        return;
    m_state.taxNames = QStringList{productform::noTaxName} + names.value();
    // A tax deleted meanwhile is not written back onto the product.
    if (!m_state.taxNames.contains(m_state.form.taxName)) {
        m_state.form.taxName = productform::noTaxName;
        m_state.form.taxId = 0;
    }
    showState();
}

void CategoryTaxRow::loadCategories()
{
    auto names = catalogue::categoryNames(m_db);
    if (!names)
        return;
    m_state.categoryNames = QStringList{catalogue::noCategory} + names.value();
    showState();
}

void CategoryTaxRow::showState()
{
    {
        const QSignalBlocker quiet(m_tax);
        m_tax->clear();
        m_tax->addItems(m_state.taxNames);
        // A name not in the list gives -1, raised here to 0: the "no tax" entry that loadTaxes
        // puts first.
        m_tax->setCurrentIndex(qMax(0, int(m_state.taxNames.indexOf(m_state.form.taxName))));
    }
    m_category->setEntries(m_state.categoryNames, m_state.form.category);
}

void CategoryTaxRow::chooseTax(const QString& name)
{
    auto id = catalogue::taxIdByName(m_db, name);
    // A lookup without a value gives id 0, the same id loadTaxes sets for no tax.
    m_state.form.taxId = id.valueOr(0);
    m_state.form.taxName = name;
}

void CategoryTaxRow::addCategory()
{
    NameDialog::Texts texts;
    texts.title = S::Addnclas();
    texts.label = S::catalogue_categoryName();
    texts.hint = S::catalogue_enterCategoryName();
    texts.exists = S::catalogue_categoryExists();
    texts.failed = S::catalogue_addCategoryFailed();
    texts.width = 480;
    texts.redFrameWhileOff = true;
    // The dialog works on a name kept in the form state. The first callback writes the category,
    // the second reads the list again; neither of them chooses the new category for the product.
    NameDialog::ask(
        this, texts, m_state.dialogName, !m_state.editing(),
        [this](const QString& name) { return catalogue::addCategory(m_db, name); }, [this] { loadCategories(); },
        S::catalogue_categoryAdded());
}

void CategoryTaxRow::deleteCategory(const QString& name)
{
    if (catalogueui::confirmAndDeleteCategory(this, m_db, name) != catalogueui::CategoryDeleted::Deleted)
        return;
    // Taken out of the state here as well, so the next showState drops the name even if the reload
    // below cannot read the list.
    m_state.categoryNames.removeAll(name);
    // Has to come before the reload, whose showState selects the entry named by form.category.
    if (m_state.form.category == name)
        m_state.form.category = catalogue::noCategory;
    loadCategories();
}
