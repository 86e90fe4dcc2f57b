/*
 * Builds the product form and keeps its fields in step with m_state. A keystroke goes through
 * typed, which cleans the text, stores it in m_state.form and clears the error marks it settles;
 * showState then writes the state back into the fields and has each section refresh itself. Code
 * that changes m_state must call showState afterwards, or the screen keeps the old values. Typing
 * a name also offers stored products in a floating list, and picking one links the form to that
 * product. pressSave wraps save() so that it cannot run twice at once.
 */
#include "ui/catalogue/productformpage.h"

#include "base/texts/s.h"
#include "data/sqldb.h"
#include "ui/catalogue/categorytaxrow.h"
#include "ui/catalogue/expirycard.h"
#include "ui/catalogue/imagesection.h"
#include "ui/catalogue/labelledfield.h"
#include "ui/catalogue/unitsection.h"
#include "ui/products/sectionparts.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using productform::Field;

// Fields listed here get both the number keyboard hint in makeField and the decimal cleaning in
// typed. The barcode is left out because it has its own cleaning.
constexpr Field decimalFields[] = {Field::Price1, Field::Price2, Field::Price3, Field::Cost,
                                   Field::Quantity, Field::Reorder, Field::UnitsCount};

bool isDecimal(Field f)
{
    return std::find(std::begin(decimalFields), std::end(decimalFields), f) != std::end(decimalFields);
}

// The label over a field, in the window's language.
QString labelOf(Field f)
{
    switch (f) {
    case Field::Name:
        return S::Prdctnme();
    case Field::Barcode:
        return S::catalogue_barcode();
    case Field::Cost:
        return S::catalogue_costPrice();
    case Field::Price1:
        return S::Salepri() + QStringLiteral(" 1");
    case Field::Price2:
        return S::Salepri() + QStringLiteral(" 2");
    case Field::Price3:
        return S::Salepri() + QStringLiteral(" 3");
    case Field::Quantity:
        return S::Quantity();
    case Field::Reorder:
        return S::catalogue_reorderLevel();
    case Field::Description:
        return S::catalogue_description();
    case Field::UnitsCount:
        return S::catalogue_unitsCount();
    }
    // A Field without a case above gets an empty label.
    return QString();
}

} // namespace

// The title comes as a function, not a text, so that changeEvent can ask for it again in a new
// language.
ProductFormPage::ProductFormPage(std::function<QString()> title, const QString& titleImage, qint64 productId,
                                 QWidget* parent)
    : QWidget(parent)
    , m_title(std::move(title))
{
    // Set before the sections are built, since they are handed m_state in their constructors.
    m_state.productId = productId;
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The cast is not checked at run time: titleBar has to return a PageBar here, because
    // changeEvent calls setTitle on it.
    m_bar = static_cast<PageBar*>(sectionparts::titleBar(m_title(), titleImage, 100, this));
    page->addWidget(m_bar);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(m_scroll);
    body->setObjectName(QStringLiteral("formBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(14);

    auto* name = makeField(Field::Name, QStringLiteral("name"));
    auto* barcode = makeField(Field::Barcode, QStringLiteral("barcode"));
    column->addWidget(row({name, barcode}));
    column->addWidget(row({makeField(Field::Cost, QStringLiteral("cost")),
                           makeField(Field::Price1, QStringLiteral("price1")),
                           makeField(Field::Price2, QStringLiteral("price2")),
                           makeField(Field::Price3, QStringLiteral("price3"))}));
    m_expiry = new ExpiryCard(m_state, body);
    column->addWidget(row({m_expiry, makeField(Field::Quantity, QStringLiteral("quantity")),
                           makeField(Field::Reorder, QStringLiteral("reorder"))}));
    m_categoryTax = new CategoryTaxRow(
        m_state, db(), makeField(Field::Description, QStringLiteral("description")),
        body);
    column->addWidget(m_categoryTax);
    m_units = new UnitSection(
        m_state, db(), makeField(Field::UnitsCount, QStringLiteral("unitsCount")),
        body);
    column->addWidget(m_units);
    m_image = new ImageSection(m_state, body);
    column->addWidget(m_image);

    m_save = new QPushButton(S::catalogue_saveProduct(), body);
    m_save->setObjectName(QStringLiteral("saveProduct"));
    m_save->setIcon(icons::pixmap(icons::Glyph::Check, 22, Qt::white));
    m_save->setMinimumHeight(48);
    m_save->setStyleSheet(QStringLiteral("QPushButton { background: #1565c0; color: white; font-size: 15pt;"
                                         " font-weight: bold; border-radius: 10px; padding: 8px 40px; }"
                                         "QPushButton:disabled { background: #90a4ae; }"));
    connect(m_save, &QPushButton::clicked, this, &ProductFormPage::pressSave);
    column->addWidget(m_save, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_scroll->setWidget(body);
    page->addWidget(m_scroll, 1);

    // A child of the page and in no layout, so it can lie over the form without pushing the fields
    // apart. placeSuggestions gives it its place and size.
    m_suggestionList = new QListWidget(this);
    m_suggestionList->setObjectName(QStringLiteral("nameSuggestions"));
    m_suggestionList->setStyleSheet(QStringLiteral("QListWidget { background: white; border: 1px solid #90a4ae; }"));
    m_suggestionList->hide();
    connect(m_suggestionList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { pickSuggestion(m_suggestionList->row(item)); });
    // Activation lets the keyboard pick a row as well as the mouse.
    connect(m_suggestionList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { pickSuggestion(m_suggestionList->row(item)); });
}

SqlDb& ProductFormPage::db()
{
    return pos::sqldb();
}

// Entering the field in m_fields is what makes showState fill it and changeEvent translate its
// label. Its first parent is the page; row() or a section takes it over.
LabelledField* ProductFormPage::makeField(Field f, const QString& objectName)
{
    auto* labelled = new LabelledField(labelOf(f), objectName, this);
    m_fields.insert(f, labelled);
    // Only a hint to on-screen keyboards; it keeps no characters out, so typed still has to clean
    // the text.
    if (f == Field::Barcode || isDecimal(f))
        labelled->field()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // textEdited ignores setText, so showState can write into the field without coming back to
    // typed.
    connect(labelled->field(), &QLineEdit::textEdited, this, [this, f](const QString& text) { typed(f, text); });
    return labelled;
}

QWidget* ProductFormPage::row(std::initializer_list<QWidget*> widgets)
{
    auto* box = new QWidget(this);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(15);
    for (QWidget* w : widgets) {
        w->setParent(box);
        // Equal stretch gives each widget the same share of the width, and the top alignment keeps
        // a short one level with a taller neighbour.
        line->addWidget(w, 1, Qt::AlignTop);
    }
    return box;
}

void ProductFormPage::typed(Field f, const QString& text)
{
    QString kept = text;
    if (f == Field::Barcode)
        kept = productform::barcodeFieldText(text);
    else if (isDecimal(f))
        kept = productform::decimalFieldText(text);
    // Checked after the cleaning, so a quantity that the cleaning emptied becomes "0" too, not
    // just one the user deleted.
    if (f == Field::Quantity && kept.isEmpty())
        kept = QStringLiteral("0");
    m_state.form.text(f) = kept;
    productform::clearOnEdit(m_state.marks, f);
    if (f == Field::Name)
        suggest(kept);
    showState();
}

void ProductFormPage::suggest(const QString& text)
{
    // Each keystroke replaces the rows of the one before.
    auto rows = catalogue::nameSuggestions(db(), text);
    // A failed query counts as no suggestions, which hides the list below. An entry reads as the
    // name with its price in brackets, such as Tea[2.5].
    m_suggestions = rows.valueOr(Rows());
    m_state.marks.nameMissing = false;
    m_suggestionList->clear();
    for (const Row& r : std::as_const(m_suggestions)) {
        m_suggestionList->addItem(r.text(QStringLiteral("product_name")) + QLatin1Char('[')
                                  + r.text(QStringLiteral("price_unit")) + QLatin1Char(']'));
    }
    // Shown before it is placed, because placeSuggestions does nothing for a hidden list.
    m_suggestionList->setVisible(!m_suggestions.isEmpty());
    placeSuggestions();
}

void ProductFormPage::pickSuggestion(int index)
{
    if (index < 0 || index >= m_suggestions.size())
        return;
    // A copy, because m_suggestions is cleared before the name is read from it.
    const Row picked = m_suggestions.at(index);
    m_units->loadUnits();
    m_state.form.superunitId = picked.integer(QStringLiteral("product_id"));
    m_suggestions.clear();
    m_suggestionList->clear();
    m_suggestionList->hide();
    m_state.form.name = picked.text(QStringLiteral("product_name"));
    // Id 0 means that there is no product to link to, so no larger units are offered.
    if (m_state.form.superunitId != 0)
        m_units->addLargerChoices(m_state.form.name, 0);
    showState();
}

void ProductFormPage::placeSuggestions()
{
    if (!m_suggestionList->isVisible())
        return;
    QWidget* name = m_fields.value(Field::Name)->field();
    const QPoint below = name->mapTo(this, QPoint(0, name->height()));
    // At least two fifths of the window wide: a name field of 300 in a window of 1000 gives a list
    // of 400. The height is 15 percent of the window but no less than 140.
    const int width = qMax(name->width(), window()->width() * 2 / 5);
    const int height = qMax(140, window()->height() * 15 / 100);
    // Right to left, the right edges are lined up: a field at 600 that is 300 wide, with a list of
    // 400, gives 600 + 300 - 400 = 500. The bounds below then keep the list inside the page, or at
    // 0 when it is wider than the page.
    const int x = isRightToLeft() ? below.x() + name->width() - width : below.x();
    m_suggestionList->setGeometry(qBound(0, x, qMax(0, this->width() - width)), below.y(), width, height);
    m_suggestionList->raise();
}

void ProductFormPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
            it.value()->setLabel(labelOf(it.key()));
        m_save->setText(S::catalogue_saveProduct());
        m_bar->setTitle(m_title());
    }
    QWidget::changeEvent(event);
}

void ProductFormPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeSuggestions();
}

void ProductFormPage::showState()
{
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        QLineEdit* f = it.value()->field();
        const QString& text = m_state.form.text(it.key());
        // Equal text is left alone, since setText moves the cursor to the end and drops the undo
        // history. When the text does differ, the cursor returns to its old place, or to the end
        // if the text became shorter than that.
        if (f->text() != text) {
            const int cursor = f->cursorPosition();
            f->setText(text);
            f->setCursorPosition(qMin(cursor, int(text.size())));
        }
        it.value()->setError(productform::errorText(m_state.marks, it.key()));
    }
    m_expiry->showState();
    m_categoryTax->showState();
    m_units->showState();
    m_image->showState();
}

void ProductFormPage::showFailure(const Failure& failure)
{
    snackbar::showError(this, failure.userText());
}

void ProductFormPage::loadLists()
{
    m_units->loadUnits();
    m_categoryTax->loadTaxes();
    m_categoryTax->loadCategories();
}

void ProductFormPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A page gets this event every time it is shown; only the first one moves the focus.
    if (m_shown)
        return;
    m_shown = true;
    // After the navigator has placed its focus.
    QTimer::singleShot(0, this, [this] { focusBarcode(m_selectBarcode); });
}

void ProductFormPage::focusBarcode(bool selectAll)
{
    m_selectBarcode = selectAll;
    QLineEdit* barcode = m_fields.value(Field::Barcode)->field();
    barcode->setFocus();
    if (selectAll)
        barcodescanner::feildsellectall(barcode);
    else
        barcode->deselect();
}

void ProductFormPage::pressSave()
{
    // Stops a second save that arrives while save() is still running, for example from inside a
    // dialog's event loop. The flag and the button are reset as soon as save() returns, so the
    // work must be finished by then and the page must still exist.
    if (m_saving)
        return;
    m_saving = true;
    m_save->setEnabled(false);
    save();
    m_saving = false;
    m_save->setEnabled(true);
}
