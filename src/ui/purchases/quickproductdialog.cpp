/*
 * Builds a form over the purchase screen that edits one QuickProductForm and hands it to
 * saveQuickProduct. The widgets write the user's changes into the form as they happen, and save
 * reads the text fields once more before posting. A refused save keeps the dialog open with the
 * reason; a successful one closes it and calls upda on the screen. Picking a name suggestion runs
 * the other way: the form is changed first, then the name and the larger units are shown from it.
 */
#include "ui/purchases/quickproductdialog.h"

#include "base/helpers.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/account/access.h"
#include "domain/catalogue/productrecord.h"
#include "ui/purchases/newbuyscreen.h"
#include "ui/shell/home.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/calendardialog.h"
#include "ui/widgets/icons.h"

#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString fieldStyle = QStringLiteral("QLineEdit { font-size: 13pt; padding: 5px; border: 1px solid #b0bec5;"
                                          " border-radius: 8px; background: white; }");
const QString errorFieldStyle = QStringLiteral("QLineEdit { font-size: 13pt; padding: 5px; border: 2px solid #e53935;"
                                               " border-radius: 8px; background: white; }");

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("QLabel { color: #37474f; font-weight: bold; }"));
    return l;
}

// Keeps only what a number field takes as the user types.
void filterTyped(QLineEdit* field, const QString& text, bool digitsOnly)
{
    // With digitsOnly, anything but 0 to 9 is dropped wherever it stands, so "1a2" becomes "12".
    // The explicit range also drops digits of other scripts, which QChar::isDigit would let
    // through.
    QString kept;
    if (digitsOnly) {
        for (const QChar c : text)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                kept += c;
    } else {
        kept = pos::keepLeadingNumber(text);
    }
    // Writes back only on a difference, because setText moves the cursor to the end and would
    // disturb editing in the middle of the text. setText does not emit textEdited, so the handler
    // that called this is not entered again.
    if (kept != text)
        field->setText(kept);
}

} // namespace

void QuickProductDialog::run(NewBuyScreen& screen)
{
    // The form is opened before the right is checked, so a failed read is reported first and no
    // dialog is built without a form.
    auto form = purchases::openQuickProduct(pos::sqldb(), QDateTime::currentDateTime());
    if (!form) {
        screen.showFailure(form.failure());
        return;
    }
    if (!Home::permitted(&screen, pos::salison32))
        return;
    // The dialog lives on the stack and exec blocks until it closes. It works on its own copy of
    // the form, so closing without saving simply drops the edits.
    QuickProductDialog dialog(screen, form.value());
    dialog.exec();
}

QuickProductDialog::QuickProductDialog(NewBuyScreen& screen, const purchases::QuickProductForm& form)
    : OverlayDialog(&screen, 60)
    , m_screen(screen)
    , m_form(form)
{
    setObjectName(QStringLiteral("quickProductDialog"));
    keepOpenOutside();
    const QSize window = screen.windowSize();
    // The panel is 30% of the window's width and 74% of its height, with lower limits. A 1366 x
    // 768 window gives 409 x 568; a 1024 x 600 one would give 307 x 444 and so gets 380 x 520.
    panel()->setFixedSize(qMax(380, window.width() * 30 / 100), qMax(520, window.height() * 74 / 100));
    BarcodeScannerService* reader = screen.barcodeService();

    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(16, 10, 16, 12);
    column->setSpacing(6);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(S::addnprd(), panel());
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 15pt; font-weight: bold; color: #0d47a1; }"));
    header->addWidget(title, 1);
    auto* close = new QToolButton(panel());
    close->setObjectName(QStringLiteral("quickProductClose"));
    close->setAutoRaise(true);
    close->setIcon(QIcon(icons::pixmap(icons::Glyph::Close, 22, QColor(0xe5, 0x39, 0x35))));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    column->addLayout(header);

    m_barcodeLabel = caption(S::PrdctNum(), panel());
    column->addWidget(m_barcodeLabel);
    m_barcode = new BarcodeAwareTextField(reader, panel());
    m_barcode->setObjectName(QStringLiteral("quickProductBarcode"));
    m_barcode->setPlaceholderText(S::purchases_enterProductNumber());
    m_barcode->setAlignment(Qt::AlignCenter);
    m_barcode->setSelectAllOnTap(true);
    m_barcode->setText(m_form.barcode);
    // The second QLineEdit rule overrides the 13pt of fieldStyle, since the later of two equal
    // rules wins. showBarcodeError appends the same rule when it swaps styles; change both
    // together or the field changes size on the first edit.
    m_barcode->setStyleSheet(fieldStyle + QStringLiteral(" QLineEdit { font-weight: bold; font-size: 18pt; }"));
    // textEdited fires for the user's typing and not for setText. The form takes the field's text
    // rather than the argument, because the filter may just have shortened it. Any edit also
    // clears an earlier barcode error.
    connect(m_barcode, &QLineEdit::textEdited, this, [this](const QString& text) {
        filterTyped(m_barcode, text, false);
        m_form.barcode = m_barcode->text();
        showBarcodeError(QString());
    });
    column->addWidget(m_barcode);
    m_barcodeError = new QLabel(panel());
    m_barcodeError->setObjectName(QStringLiteral("quickProductBarcodeError"));
    m_barcodeError->setStyleSheet(QStringLiteral("QLabel { color: #e53935; }"));
    m_barcodeError->setWordWrap(true);
    m_barcodeError->hide();
    column->addWidget(m_barcodeError);

    column->addWidget(caption(S::Prdctnme(), panel()));
    m_name = new BarcodeAwareTextField(reader, panel());
    m_name->setObjectName(QStringLiteral("quickProductName"));
    m_name->setPlaceholderText(S::purchases_enterProductName());
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setStyleSheet(fieldStyle);
    connect(m_name, &QLineEdit::textEdited, this, &QuickProductDialog::nameEdited);
    // Looks up m_suggestions only when Enter is pressed, so it does not matter that the list is
    // created further down.
    connect(m_name, &QLineEdit::returnPressed, this, [this] { m_suggestions->hide(); });
    column->addWidget(m_name);

    m_tax = new QComboBox(panel());
    m_tax->setObjectName(QStringLiteral("quickProductTax"));
    for (const auto& tax : m_form.taxes)
        m_tax->addItem(tax.first);
    // Connected after the items are in: adding the first item selects it, and that must not call
    // chooseTax. The category and unit choices below keep the same order, so building the dialog
    // leaves the form's opening values alone.
    connect(m_tax, &QComboBox::currentTextChanged, this,
            [this](const QString& name) { purchases::chooseTax(m_form, name); });
    column->addWidget(choiceRow(S::Tax(), m_tax));

    m_category = new QComboBox(panel());
    m_category->setObjectName(QStringLiteral("quickProductCategory"));
    m_category->addItems(m_form.categories);
    connect(m_category, &QComboBox::currentTextChanged, this,
            [this](const QString& name) { m_form.chosenCategory = name; });
    column->addWidget(choiceRow(S::Classification(), m_category));

    // Packaging: the unit, then the units in the larger unit and that unit.
    auto* packaging = new QFrame(panel());
    packaging->setObjectName(QStringLiteral("quickProductPackaging"));
    packaging->setStyleSheet(QStringLiteral("QFrame#quickProductPackaging { border: 1px solid #cfd8dc;"
                                            " border-radius: 8px; }"));
    auto* packColumn = new QVBoxLayout(packaging);
    m_unit = new QComboBox(packaging);
    m_unit->setObjectName(QStringLiteral("quickProductUnit"));
    m_unit->addItems(m_form.units);
    connect(m_unit, &QComboBox::currentTextChanged, this, [this](const QString& name) { m_form.chosenUnit = name; });
    packColumn->addWidget(choiceRow(S::Unite(), m_unit));
    auto* containers = new QHBoxLayout;
    auto* unitsBox = new QVBoxLayout;
    unitsBox->addWidget(caption(S::UniteContainer(), packaging));
    m_units = new BarcodeAwareTextField(reader, packaging);
    m_units->setObjectName(QStringLiteral("quickProductUnits"));
    m_units->setAlignment(Qt::AlignCenter);
    m_units->setSelectAllOnTap(true);
    m_units->setText(m_form.unitsPerContainer);
    m_units->setStyleSheet(fieldStyle);
    connect(m_units, &QLineEdit::textEdited, this, [this](const QString& text) {
        filterTyped(m_units, text, true);
        m_form.unitsPerContainer = m_units->text();
    });
    unitsBox->addWidget(m_units);
    containers->addLayout(unitsBox, 1);
    auto* superBox = new QVBoxLayout;
    superBox->addWidget(caption(S::TopContainer(), packaging));
    m_superUnit = new QComboBox(packaging);
    m_superUnit->setObjectName(QStringLiteral("quickProductSuperUnit"));
    // The choice lists superUnits in order, so its index finds the id stored as the second value
    // of the pair. The check covers -1, which stands for no selection.
    connect(m_superUnit, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index < m_form.superUnits.size())
            m_form.superUnitId = m_form.superUnits.at(index).second;
    });
    superBox->addWidget(m_superUnit);
    containers->addLayout(superBox, 1);
    packColumn->addLayout(containers);
    column->addWidget(packaging);
    showSuperUnits();

    auto* expiryRow = new QHBoxLayout;
    expiryRow->addWidget(caption(S::Expdate(), panel()));
    m_expiry = new QPushButton(panel());
    m_expiry->setObjectName(QStringLiteral("quickProductExpiry"));
    // Push buttons in a dialog are autoDefault unless told otherwise, and Enter in a text field
    // could then click one. The Save and Cancel buttons are set the same way.
    m_expiry->setAutoDefault(false);
    m_expiry->setIcon(QIcon(icons::pixmap(icons::Glyph::Calendar, 18, QColor(0x0d, 0x47, 0xa1))));
    m_expiry->setStyleSheet(QStringLiteral("QPushButton { background: #e3f2fd; border-radius: 12px; padding: 4px 10px; }"));
    connect(m_expiry, &QPushButton::clicked, this, &QuickProductDialog::selectDate);
    expiryRow->addWidget(m_expiry, 1);
    showExpiry();
    column->addLayout(expiryRow);
    column->addStretch(1);

    auto* buttons = new QHBoxLayout;
    auto* saveButton = new QPushButton(S::save(), panel());
    saveButton->setObjectName(QStringLiteral("quickProductSave"));
    saveButton->setAutoDefault(false);
    saveButton->setStyleSheet(QStringLiteral("QPushButton { background: #43a047; color: white; font-weight: bold;"
                                             " border-radius: 8px; padding: 8px; }"));
    connect(saveButton, &QPushButton::clicked, this, &QuickProductDialog::save);
    auto* cancel = new QPushButton(S::Cancel(), panel());
    cancel->setAutoDefault(false);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: #e53935; border: 1.5px solid #e53935;"
                                         " border-radius: 8px; padding: 8px; background: white; }"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(saveButton, 1);
    buttons->addWidget(cancel, 1);
    column->addLayout(buttons);

    // The name suggestions float over the form.
    m_suggestions = new QListWidget(panel());
    m_suggestions->setObjectName(QStringLiteral("quickProductSuggestions"));
    // Placed by hand and kept out of the column layout, so showing the list covers the fields
    // below without moving them.
    m_suggestions->setGeometry(30, 200, window.width() * 35 / 100, window.height() * 20 / 100);
    m_suggestions->setStyleSheet(QStringLiteral("QListWidget { background: white; border: 1px solid #90caf9; }"));
    m_suggestions->hide();
    // The item's position is all that is passed on; it is valid as an index because nameEdited
    // fills the list and m_suggestionRows in the same order.
    connect(m_suggestions, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { suggestionPicked(m_suggestions->row(item)); });

    m_barcode->setFocus();
    m_barcode->selectAll();
}

// Puts a caption and a choice side by side in a new widget. The choice must already have its
// parent, since the row is created under that one and then takes the choice as its own child. The
// fixed caption width lines the choices up below each other.
QWidget* QuickProductDialog::choiceRow(const QString& label, QComboBox* choice)
{
    auto* row = new QWidget(choice->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    QLabel* l = caption(label, row);
    l->setFixedWidth(100);
    layout->addWidget(l);
    choice->setParent(row);
    layout->addWidget(choice, 1);
    return row;
}

void QuickProductDialog::nameEdited(const QString& text)
{
    m_form.name = text;
    if (text.isEmpty())
        return;
    // Suggestions are only a help, so a failed lookup is logged and typing goes on with the list
    // as it was.
    auto found = purchases::nameSuggestions(pos::sqldb(), text);
    if (!found) {
        qWarning().noquote() << "quick product:" << found.failure().detail;
        return;
    }
    // Kept as full rows, not just names, because pickSuggestion needs the whole record of the one
    // tapped.
    m_suggestionRows = found.value();
    m_suggestions->clear();
    for (const Row& r : m_suggestionRows)
        m_suggestions->addItem(r.text(QStringLiteral("product_name")));
    m_suggestions->setVisible(!m_suggestionRows.isEmpty());
    // Raised above its siblings, as it overlaps widgets that share its parent.
    m_suggestions->raise();
}

void QuickProductDialog::suggestionPicked(int row)
{
    if (row < 0 || row >= m_suggestionRows.size())
        return;
    m_suggestions->hide();
    // A failure here is only logged; the name and larger units are still shown from whatever the
    // form holds afterwards.
    if (Status picked = purchases::pickSuggestion(pos::sqldb(), m_form, m_suggestionRows.at(row)); !picked)
        qWarning().noquote() << "quick product:" << picked.failure().detail;
    // Set by code, so textEdited stays silent: nameEdited does not run and the list just hidden
    // does not reopen.
    m_name->setText(m_form.name);
    showSuperUnits();
}

void QuickProductDialog::showSuperUnits()
{
    const int chosen = m_superUnit->currentIndex();
    // Clearing and refilling would send index changes, and the first item added would become
    // current and put its id into the form. Blocking the signals keeps superUnitId untouched. On
    // the first call the remembered index is -1, so the choice ends with nothing selected.
    const QSignalBlocker quiet(m_superUnit);
    m_superUnit->clear();
    for (const auto& entry : m_form.superUnits)
        m_superUnit->addItem(entry.first);
    // No choice is made until the user makes one.
    m_superUnit->setCurrentIndex(chosen);
}

// An empty text means no error: the message is hidden, and field and label return to their normal
// look. All three change together here.
void QuickProductDialog::showBarcodeError(const QString& text)
{
    m_barcodeError->setText(text);
    m_barcodeError->setVisible(!text.isEmpty());
    m_barcode->setStyleSheet((text.isEmpty() ? fieldStyle : errorFieldStyle)
                             + QStringLiteral(" QLineEdit { font-weight: bold; font-size: 18pt; }"));
    m_barcodeLabel->setStyleSheet(text.isEmpty() ? QStringLiteral("QLabel { color: #37474f; font-weight: bold; }")
                                                 : QStringLiteral("QLabel { color: #e53935; font-weight: bold; }"));
}

void QuickProductDialog::selectDate()
{
    // A picked date is stored as the text the calendar delivers, which the chip then shows as it
    // stands.
    CalendarDialog calendar(this, QDate::currentDate(), [this](const QString& date) {
        m_form.expiry = date;
        showExpiry();
    });
    // This handler changes the form only; the chip catches up through the showExpiry call after
    // exec.
    calendar.addButton(S::noExpiry(), QStringLiteral("noExpiry"), [this] { m_form.expiry = catalogue::noExpiry; });
    calendar.exec();
    // Cancel leaves the expiry as it was.
    showExpiry();
}

void QuickProductDialog::showExpiry()
{
    // Having no expiry is a special value of the same string that otherwise holds the date, so it
    // has to be tested before the text is shown.
    m_expiry->setText(m_form.expiry == catalogue::noExpiry ? S::noExpiry() : m_form.expiry);
}

void QuickProductDialog::save()
{
    using Refusal = purchases::QuickProductOutcome::Refusal;
    // Read again from the fields because text set by code emits no textEdited and may not have
    // reached the form.
    m_form.barcode = m_barcode->text();
    m_form.name = m_name->text();
    m_form.unitsPerContainer = m_units->text();
    // The right is looked up again at the moment of saving and passed along; a refusal for it
    // comes back as NotPermitted.
    auto saved = purchases::saveQuickProduct(pos::sqldb(), m_screen.state(), m_form, account::allowed(pos::salison32));
    // A failure means the save itself went wrong and is shown by the screen. A refusal is a
    // successful answer that names the reason, handled below.
    if (!saved) {
        m_screen.showFailure(saved.failure());
        return;
    }
    // Each refusal returns before accept, so the dialog stays open with the entries intact and the
    // user can correct them.
    switch (saved.value().refused) {
    case Refusal::NotPermitted:
        Home::notacces(this);
        return;
    case Refusal::BarcodeNotWhole:
        showBarcodeError(S::barcodeNotValid());
        return;
    case Refusal::BarcodeUsed:
        showBarcodeError(S::purchases_barcodeUsed());
        return;
    case Refusal::None:
        break;
    }
    // accept hides the dialog and ends exec, but the object still exists until run returns, so
    // m_screen can be used on the next line.
    accept();
    m_screen.upda();
}
