/*
 * Edits one purchase line in a modal dialog and hands the new values back to the caller. The
 * constructor reads the settings, opens a form on the line, builds the fields and fills them. A
 * keystroke goes into the form first, the purchases functions work out what depends on it, and the
 * widgets are then refreshed from the form, so a save reads the form and not the widgets. Saving
 * and deleting only set an outcome and close; run() resets that outcome beforehand, so any other
 * way of closing counts as no change.
 */
#include "ui/purchases/moderninventorydialog.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "domain/settings/shopsettings.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/calendardialog.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/openinganimation.h"

#include <QApplication>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Field = ModernInventoryDialog::Field;

QLabel* sectionTitle(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; font-size: 12pt; color: #0d47a1; }"));
    return l;
}

QPushButton* button(const QString& text, const QString& name, const QString& style, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // A push button inside a QDialog is auto-default unless told otherwise, and Enter pressed in a
    // number field would then click one of these buttons.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(style);
    return b;
}

// The product's stock, cost and first price as the catalogue holds them;
// empty texts when the product is gone or cannot be read.
struct OldValues {
    QString stock;
    QString cost;
    QString price;
};
// The read has two layers: a failed query is logged, while a product that no longer exists is
// passed over silently. Both give three empty texts, so the dialog still opens and only the
// comparison figures are blank.
OldValues oldValues(qint64 productId)
{
    auto product = catalogue::productById(pos::sqldb(), productId);
    if (!product) {
        qWarning().noquote() << "purchase line:" << product.failure().detail;
        return {};
    }
    if (!product.value())
        return {};
    const Row& r = *product.value();
    // The two money texts use pos::decimalplaces, so salePriceEditable() has to run earlier in the
    // constructor for them to follow the shop's setting.
    return {money::editQuantityText(r.real(QStringLiteral("product_quantity"))),
            money::editAmountText(pos::decimalplaces, r.real(QStringLiteral("price_cost"))),
            money::editAmountText(pos::decimalplaces, r.real(QStringLiteral("product_price")))};
}

// Whether the shop lets sale prices be changed (`ison5`); the dialog also
// takes the shop's decimal places from the same read. Shut when the row
// cannot be read.
bool salePriceEditable()
{
    auto loaded = settings::load(pos::sqldb());
    if (!loaded)
        return false;
    // This sets the shared value, not one of the dialog's own, so whatever reads
    // pos::decimalplaces later sees it too. When the load fails it keeps its previous value.
    pos::decimalplaces = loaded.value().numpart;
    return loaded.value().isOn(QStringLiteral("ison5"));
}

} // namespace

ModernInventoryDialog::ModernInventoryDialog(QWidget* context, const Line& line, BarcodeScannerService* scanner)
    : OverlayDialog(context, 60)
    , m_line(line)
    , m_scanner(scanner)
{
    setObjectName(QStringLiteral("ModernInventoryDialog"));
    // Without a context the sizes are taken from a window of 1366 by 768: 1366 * 40 / 100 gives a
    // width of 546, and 768 * 80 / 100 a height limit of 614. The multiplication comes first
    // because 40 / 100 alone is zero in integers.
    const QSize window = context ? context->window()->size() : QSize(1366, 768);
    panel()->setFixedWidth(window.width() * 40 / 100);
    panel()->setMaximumHeight(window.height() * 80 / 100);

    // One answer rules both the total cost and the new cost, since the cost can be made from the
    // total.
    const bool costs = purchases::costEditable();
    // The settings read also brings the shop's decimal places.
    const bool prices = purchases::pricesEditable(salePriceEditable());
    // Opened only after the settings read above, because the form's texts are made with the shop's
    // decimal places.
    m_form = purchases::openInventoryForm(line.line, pos::decimalplaces);

    auto* outer = new QVBoxLayout(panel());
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(panel());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);

    // Header: the product's name and unit.
    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(content);
    icon->setPixmap(icons::badge(icons::Glyph::Receipt, 36, QColor(0x1e, 0x88, 0xe5)));
    header->addWidget(icon);
    auto* names = new QVBoxLayout;
    auto* name = new QLabel(m_line.displayName, content);
    name->setObjectName(QStringLiteral("inventoryName"));
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; font-size: 15pt; color: #263238; }"));
    auto* unit = new QLabel(m_line.unitLabel, content);
    unit->setObjectName(QStringLiteral("inventoryUnit"));
    unit->setStyleSheet(QStringLiteral("QLabel { color: #607d8b; }"));
    names->addWidget(name);
    names->addWidget(unit);
    header->addLayout(names, 1);
    column->addLayout(header);

    // Quantity and cost: two rows of three fields.
    auto* stockGrid = new QGridLayout;
    // Each buildField() call also records its widget in m_fields. showForm() and the lines that
    // fill the old values use field() without a null check, so a Field value added to the enum and
    // shown there must be built here first.
    stockGrid->addWidget(buildField(Field::CurrentStock, S::purchases_currentQuantity(), QString(), false), 0, 0);
    stockGrid->addWidget(buildField(Field::NewQuantity, S::purchases_newQuantity(), S::purchases_enterQuantity(), true), 0, 1);
    stockGrid->addWidget(buildField(Field::TotalCost, S::purchases_totalCost(), S::purchases_totalCostHint(), costs), 0, 2);
    stockGrid->addWidget(buildField(Field::OldCost, S::purchases_oldCost(), QString(), false), 1, 0);
    stockGrid->addWidget(buildField(Field::NewCost, S::purchases_newCost(), S::purchases_newCost(), costs), 1, 1);
    stockGrid->addWidget(buildField(Field::AverageCost, S::purchases_averageCost(), S::purchases_averageCost(), true), 1, 2);
    column->addLayout(stockGrid);
    const QString blueButton = QStringLiteral(
        "QPushButton { background: #e3f2fd; color: #0d47a1; font-weight: bold; border-radius: 8px; padding: 6px; }");
    auto* averageCost = button(S::purchases_computeAverageCost(), QStringLiteral("averageCostButton"), blueButton, content);
    // The average is worked out from the form and from m_line.line, the line as it was when the
    // dialog opened; typing changes the form but not that line. The result lands in the form, so
    // showForm() is needed to make it visible.
    connect(averageCost, &QPushButton::clicked, this, [this] {
        purchases::calculateAverageCost(m_form, m_line.line);
        showForm();
    });
    column->addWidget(averageCost);

    // Prices: one row of five fields.
    auto* priceRow = new QHBoxLayout;
    priceRow->addWidget(buildField(Field::OldPrice, S::purchases_oldPrice(), QString(), false));
    priceRow->addWidget(buildField(Field::NewPrice, S::purchases_newPrice(), S::purchases_newPrice(), prices));
    priceRow->addWidget(buildField(Field::NewPrice2, S::stock_salePrice2(), S::stock_salePrice2(), prices));
    priceRow->addWidget(buildField(Field::NewPrice3, S::stock_salePrice3(), S::stock_salePrice3(), prices));
    priceRow->addWidget(buildField(Field::AveragePrice, S::purchases_averagePrice(), S::purchases_averagePrice(), true));
    column->addLayout(priceRow);
    auto* averagePrice = button(S::purchases_computeAveragePrice(), QStringLiteral("averagePriceButton"), blueButton, content);
    connect(averagePrice, &QPushButton::clicked, this, [this] {
        purchases::calculateAveragePrice(m_form, m_line.line);
        showForm();
    });
    column->addWidget(averagePrice);

    // Expiry.
    column->addWidget(sectionTitle(S::Expdate(), content));
    // Made without a text; showForm() writes the expiry on it at the end of the constructor and
    // after each later change.
    m_expiry = button(QString(), QStringLiteral("expiryButton"),
                      QStringLiteral("QPushButton { background: white; border: 1px solid #90caf9; border-radius: 8px;"
                                     " padding: 6px; font-size: 12pt; text-align: center; }"),
                      content);
    m_expiry->setIcon(QIcon(icons::pixmap(icons::Glyph::Calendar, 20, QColor(0x0d, 0x47, 0xa1))));
    connect(m_expiry, &QPushButton::clicked, this, &ModernInventoryDialog::selectDate);
    column->addWidget(m_expiry);

    // Buttons.
    auto* remove = button(S::DeleteProduct(), QStringLiteral("deleteLineButton"),
                          QStringLiteral("QPushButton { background: #e53935; color: white; font-weight: bold;"
                                         " border-radius: 8px; padding: 8px; }"),
                          content);
    remove->setIcon(QIcon(icons::pixmap(icons::Glyph::DeleteForever, 20, Qt::white)));
    connect(remove, &QPushButton::clicked, this, &ModernInventoryDialog::showDeleteConfirmation);
    column->addWidget(remove);
    auto* actions = new QHBoxLayout;
    auto* save = button(S::save(), QStringLiteral("saveLineButton"),
                        QStringLiteral("QPushButton { background: #43a047; color: white; font-weight: bold;"
                                       " border-radius: 8px; padding: 8px; }"),
                        content);
    connect(save, &QPushButton::clicked, this, &ModernInventoryDialog::saveChanges);
    auto* cancel = button(S::Cancel(), QStringLiteral("cancelLineButton"),
                          QStringLiteral("QPushButton { background: white; color: #e53935; font-weight: bold;"
                                         " border: 1.5px solid #e53935; border-radius: 8px; padding: 8px; }"),
                          content);
    // Rejecting leaves m_outcome at the Closed set by run(), so the caller drops whatever was
    // typed.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(save, 1);
    actions->addWidget(cancel, 1);
    column->addLayout(actions);

    // The three old values are written once, here. showForm() does not touch them, so they go on
    // showing the catalogue's figures while the other fields change.
    const OldValues old = oldValues(m_line.lineProductId);
    field(Field::CurrentStock)->setText(money::fieldText(old.stock));
    field(Field::OldCost)->setText(money::fieldText(old.cost));
    field(Field::OldPrice)->setText(money::fieldText(old.price));
    // The starting expiry comes from lineExpiry and replaces whatever opening the form put there,
    // so it has to follow openInventoryForm() and precede showForm().
    m_form.expiry = m_line.lineExpiry;
    showForm();
    // As high as the content, up to the panel's limit; beyond it scrolls.
    scroll->setMinimumHeight(qMin(content->sizeHint().height(), window.height() * 80 / 100));
}

QWidget* ModernInventoryDialog::buildField(Field which, const QString& label, const QString& hint, bool editable)
{
    auto* box = new QWidget(panel());
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* caption = new QLabel(label, box);
    caption->setStyleSheet(QStringLiteral("QLabel { color: #455a64; font-size: 10pt; }"));
    column->addWidget(caption);
    auto* f = new BarcodeAwareTextField(m_scanner, box);
    f->setAlignment(Qt::AlignCenter);
    f->setPlaceholderText(hint);
    f->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    f->setSelectAllOnTap(true);
    // A disabled field takes no typing, so edited() does not run for it.
    f->setEnabled(editable);
    f->setStyleSheet(QStringLiteral("QLineEdit { font-size: 13pt; padding: 4px; border: 1px solid #b0bec5;"
                                    " border-radius: 6px; background: white; }"
                                    "QLineEdit:disabled { background: #eceff1; color: #607d8b; }"));
    // The name carries the enum's number: CurrentStock is inventoryField0 and NewQuantity
    // inventoryField1. Reordering Field therefore renames the widgets.
    f->setObjectName(QStringLiteral("inventoryField%1").arg(int(which)));
    // textEdited is emitted for the user's typing but not for setText(), so edited() and
    // showForm() can write into the fields without starting this handler again.
    connect(f, &QLineEdit::textEdited, this, [this, which](const QString& text) { edited(which, text); });
    column->addWidget(f);
    m_fields[size_t(which)] = f;
    return box;
}

void ModernInventoryDialog::edited(Field which, const QString& text)
{
    // Only digits with one decimal mark at most, no sign; the form keeps
    // the point.
    const QString kept = pos::keepLeadingNumber(money::pointText(text));
    // With 12a typed, the kept number is 12 and the field is set back to it. The text is written
    // only when it differs, because setText() moves the cursor to the end and would disturb typing
    // in the middle of a number.
    if (money::fieldText(kept) != text)
        field(which)->setText(money::fieldText(kept));
    // The typed value is stored before the follow-up call, which is handed nothing but the form.
    // Quantity and cost share one follow-up and the total has another, so the field last typed in
    // decides which way the figures are worked out. The averages and sale prices are stored as
    // they are.
    switch (which) {
    case Field::NewQuantity:
        m_form.newQuantity = kept;
        purchases::quantityOrCostEdited(m_form);
        break;
    case Field::NewCost:
        m_form.newCost = kept;
        purchases::quantityOrCostEdited(m_form);
        break;
    case Field::TotalCost:
        m_form.totalCost = kept;
        purchases::totalEdited(m_form);
        break;
    case Field::AverageCost:
        m_form.averageCost = kept;
        break;
    case Field::NewPrice:
        m_form.newPrice = kept;
        break;
    case Field::NewPrice2:
        m_form.newPrice2 = kept;
        break;
    case Field::NewPrice3:
        m_form.newPrice3 = kept;
        break;
    case Field::AveragePrice:
        m_form.averagePrice = kept;
        break;
    // Current stock, old cost and old price have no place in the form. Their fields are built
    // disabled, so typing does not lead here.
    default:
        return;
    }
    showForm();
}

// Copies the form into the eight fields it backs and onto the expiry button. Code that changes
// m_form has to call this afterwards, or the screen and the values a save would use drift apart.
void ModernInventoryDialog::showForm()
{
    // What the user typed stays as typed; the others follow the form.
    const auto show = [this](Field which, const QString& text) {
        BarcodeAwareTextField* f = field(which);
        // Skipping an equal text keeps the cursor and selection of the field being typed in, which
        // usually matches the form already.
        if (f->text() != money::fieldText(text))
            f->setText(money::fieldText(text));
    };
    show(Field::NewQuantity, m_form.newQuantity);
    show(Field::TotalCost, m_form.totalCost);
    show(Field::NewCost, m_form.newCost);
    show(Field::AverageCost, m_form.averageCost);
    show(Field::NewPrice, m_form.newPrice);
    show(Field::NewPrice2, m_form.newPrice2);
    show(Field::NewPrice3, m_form.newPrice3);
    show(Field::AveragePrice, m_form.averagePrice);
    // No expiry is stored as "null" and shown as an empty field.
    m_expiry->setText(m_form.expiry == catalogue::noExpiry ? QString() : m_form.expiry);
}

// The value of exec() is ignored because saving and deleting both end in accept(); only m_outcome
// tells them apart. m_result is not reset here, so it belongs to this run only when the outcome is
// Saved.
ModernInventoryDialog::Outcome ModernInventoryDialog::run()
{
    m_outcome = Outcome::Closed;
    exec();
    return m_outcome;
}

void ModernInventoryDialog::saveChanges()
{
    const purchases::InventoryResult result = purchases::inventoryResult(m_form);
    // The condition asks whether a level came back, not what its number is. On a warning the
    // method returns before m_result and m_outcome are touched, so the dialog stays open with the
    // form as typed.
    if (const std::optional<int> level = purchases::priceBelowCost(result)) {
        dialogs::showMessage(this, S::purchases_warning(), purchases::priceBelowCostText(*level),
                             S::OK());
        return;
    }
    m_result = result;
    m_outcome = Outcome::Saved;
    accept();
}

void ModernInventoryDialog::showDeleteConfirmation()
{
    QMessageBox box(this);
    box.setObjectName(QStringLiteral("deleteLineConfirmation"));
    box.setWindowTitle(S::cashbox_confirmDelete());
    box.setText(S::purchases_deleteLineQuestion());
    QPushButton* keep = box.addButton(S::Cancel(), QMessageBox::RejectRole);
    QPushButton* remove = box.addButton(S::cashbox_delete(), QMessageBox::DestructiveRole);
    remove->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #e53935; font-weight: bold; }"));
    // Cancel is both the default and the escape button, so neither Enter nor Escape on the opened
    // box deletes the line.
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    // The clicked button is compared because exec() returns an opaque value for buttons added with
    // their own text.
    if (box.clickedButton() != remove)
        return;
    // The form is neither checked nor turned into a result on this path; the caller needs only the
    // outcome.
    m_outcome = Outcome::Deleted;
    accept();
}

void ModernInventoryDialog::selectDate()
{
    // The calendar opens on today; a day picked shows at once.
    CalendarDialog calendar(this, QDate::currentDate(), [this](const QString& date) {
        // After the constructor this is the only place that changes the form's expiry, so a
        // calendar closed without calling back leaves the old date standing.
        m_form.expiry = date;
        showForm();
    });
    calendar.exec();
}

void ModernInventoryDialog::showEvent(QShowEvent* event)
{
    OverlayDialog::showEvent(event);
    BarcodeAwareTextField* quantity = field(Field::NewQuantity);
    barcodescanner::feildsellectall(quantity);
    // The panel grows and fades in; then the new quantity takes the focus,
    // its text selected, unless the user has already chosen a field.
    QPointer<ModernInventoryDialog> self(this);
    // The callback may run after the dialog has been destroyed; the guarded pointer is null by
    // then and the callback does nothing.
    openinganimation::start(panel(), [self] {
        if (!self)
            return;
        QWidget* focused = QApplication::focusWidget();
        // The test of f matters when no widget has the focus: focused is then null, and an
        // unfilled entry of m_fields would otherwise count as a match.
        const bool inField = std::any_of(self->m_fields.cbegin(), self->m_fields.cend(),
                                         [focused](const BarcodeAwareTextField* f) { return f && f == focused; });
        if (!inField) {
            BarcodeAwareTextField* q = self->field(Field::NewQuantity);
            q->setFocus();
            barcodescanner::feildsellectall(q);
        }
    });
}
