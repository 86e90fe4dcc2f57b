/*
 * Builds a form for a new product and hands what was entered to the domain code that saves it.
 * run() checks the permission and opens the dialog. The constructor fills m_form before
 * buildForm() reads the proposed barcode from it. The switches write to m_form at once, while the
 * text fields are copied into it when save() runs. A save ends in an error dialog, the permission
 * notice, a message under one field, or acceptance, on which run() redraws the counter.
 */
#include "ui/counter/quickaddproductdialog.h"

#include "base/messages.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "ui/counter/formbuttons.h"
#include "ui/counter/shop.h"
#include "ui/shell/home.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/customswitch.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/valuefield.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Field = counter::QuickAddField;

// Both styles keep the same font and padding and differ in border and text colour, so clearError()
// can swap one for the other at any time.
QString fieldStyle(bool wrong)
{
    return wrong ? QStringLiteral("QLineEdit { font-size: 13pt; padding: 5px; border: 2px solid #e53935;"
                                  " border-radius: 8px; color: #c62828; }")
                 : QStringLiteral("QLineEdit { font-size: 13pt; padding: 5px; border: 1px solid #b0bec5;"
                                  " border-radius: 8px; }");
}

QString labelStyle(bool wrong)
{
    return wrong ? QStringLiteral("QLabel { font-weight: bold; color: #c62828; }")
                 : QStringLiteral("QLabel { font-weight: bold; color: #37474f; }");
}

// QLabel is itself a QFrame, so the frame rule would draw a border round the row's text as well;
// the label rule takes it off again.
QString switchRowStyle(bool on)
{
    return on ? QStringLiteral("QFrame { border: 2px solid #43a047; border-radius: 8px; }"
                               " QLabel { border: none; font-weight: bold; font-size: 12pt; }")
              : QStringLiteral("QFrame { border: 1px solid #cfd8dc; border-radius: 8px; }"
                               " QLabel { border: none; font-size: 12pt; color: #546e7a; }");
}

} // namespace

QuickAddProductDialog::QuickAddProductDialog(Shop& shop, const QDateTime& now)
    : OverlayDialog(&shop, 0)
    , m_shop(shop)
    , m_form(counter::openQuickAdd(now))
{
    setObjectName(QStringLiteral("quickAddProduct"));
    keepOpenOutside();
    const QSize window = shop.windowSize();
    // A first size; the height is set again below, once the form can be measured. A window of 1366
    // by 768 gives 409 by 576, while 380 and 520 hold in small windows.
    panel()->setFixedSize(qMax(380, window.width() * 30 / 100), qMax(520, window.height() * 75 / 100));
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(14, 10, 14, 12);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    auto* cart = new QLabel(panel());
    cart->setPixmap(icons::pixmap(icons::Glyph::Cart, 26, QColor(0x1e, 0x88, 0xe5)));
    header->addWidget(cart);
    auto* title = new QLabel(S::counterNewProduct(), panel());
    title->setObjectName(QStringLiteral("quickAddTitle"));
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 15pt; font-weight: bold; color: #263238; }"));
    header->addWidget(title, 1);
    auto* close = new QToolButton(panel());
    close->setObjectName(QStringLiteral("quickAddClose"));
    close->setIcon(QIcon(icons::pixmap(icons::Glyph::Close, 22, QColor(0xe5, 0x39, 0x35))));
    close->setAutoRaise(true);
    // Without a focus policy the icon stays out of the Tab order, and a click on it does not take
    // the focus from a field.
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    column->addLayout(header);

    auto* scroll = new QScrollArea(panel());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(buildForm());
    // The form lies on the panel's white.
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget() switches the background filling of its widget on, so this has to
    // come after that call.
    scroll->widget()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    auto* footer = new QHBoxLayout;
    QPushButton* saveButton =
        formbuttons::make(formbuttons::Kind::Save, S::save(), QStringLiteral("quickAddSave"), panel());
    connect(saveButton, &QPushButton::clicked, this, &QuickAddProductDialog::save);
    QPushButton* cancel =
        formbuttons::make(formbuttons::Kind::Leave, S::Cancel(), QStringLiteral("quickAddCancel"), panel());
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    footer->addWidget(saveButton, 1);
    footer->addWidget(cancel, 1);
    column->addLayout(footer);

    // Three quarters of the window's height, taller when the form needs it
    // to show its last switch row whole without scrolling, up to the window.
    // Measured with the style sheets applied: they set the fields' fonts
    // and paddings.
    panel()->ensurePolished();
    // Layouts keep a size hint once it is computed, so both are told to measure again now that the
    // styles are in force.
    column->invalidate();
    scroll->widget()->layout()->invalidate();
    const QMargins margins = column->contentsMargins();
    const int needed = margins.top() + header->sizeHint().height() + column->spacing()
        + scroll->widget()->sizeHint().height() + column->spacing() + footer->sizeHint().height() + margins.bottom() + 4;
    // The upper limit is raised to the lower one where needed, because qBound() expects its limits
    // in order. At a window height of 768 the panel gets between 576 and 752; at 500 both limits
    // are 520.
    const int least = qMax(520, window.height() * 75 / 100);
    panel()->setFixedHeight(qBound(least, needed, qMax(least, window.height() - 16)));

    BarcodeAwareTextField* barcode = field(Field::Barcode);
    barcode->setFocus();
    barcodescanner::feildsellectall(barcode);
}

// Makes the five text fields from one table, then the box of switches. The form has no parent
// until the scroll area takes it over.
QWidget* QuickAddProductDialog::buildForm()
{
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(4);

    struct Spec {
        Field field;
        QString label;
        QString hint;
        QString name;
        // True selects the whole text on a tap and, except for the barcode with its own rule,
        // limits the input to a decimal number.
        bool number;
    };
    const Spec specs[] = {
        {Field::Barcode, S::PrdctNum(), S::counterEnterProductNumber(), QStringLiteral("quickAddBarcode"), true},
        {Field::Name, S::Prdctnme(), S::counterEnterProductName(), QStringLiteral("quickAddName"), false},
        {Field::Price, S::price(), QString(), QStringLiteral("quickAddPrice"), true},
        {Field::Cost, S::cost(), QString(), QStringLiteral("quickAddCost"), true},
        {Field::Quantity, S::Quantity(), QString(), QStringLiteral("quickAddQuantity"), true},
    };
    for (const Spec& spec : specs) {
        // The field's numeric value is the index into all three arrays, which hold five entries,
        // so a new field needs larger arrays and a row in this table.
        const size_t i = size_t(spec.field);
        auto* label = new QLabel(spec.label, form);
        label->setStyleSheet(labelStyle(false));
        m_labels[i] = label;
        column->addWidget(label);

        auto* input = new BarcodeAwareTextField(m_shop.barcodeService(), form);
        input->setObjectName(spec.name);
        input->setPlaceholderText(spec.hint);
        input->setAlignment(Qt::AlignCenter);
        input->setStyleSheet(fieldStyle(false));
        input->setSelectAllOnTap(spec.number);
        if (spec.field == Field::Barcode) {
            // Digits alone can be typed here, or nothing at all.
            input->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), input));
            valuefield::keepLeftToRight(input);
            input->setAlignment(Qt::AlignCenter);
            input->setText(m_form.barcode);
        } else if (spec.number) {
            // Digits with at most one decimal point: "12.5", ".5" and an empty text pass, "1.2.3"
            // and "-3" cannot be typed.
            input->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("(^\\d*\\.?\\d*)")), input));
        }
        // textEdited comes from the user's own changes and not from setText(), so filling a field
        // by code leaves its error alone. The field is captured by value because the table is gone
        // when the signal comes.
        connect(input, &QLineEdit::textEdited, this, [this, field = spec.field](const QString&) { clearError(field); });
        m_fields[i] = input;
        column->addWidget(input);

        auto* error = new QLabel(form);
        error->setObjectName(spec.name + QStringLiteral("Error"));
        error->setWordWrap(true);
        error->setStyleSheet(QStringLiteral("QLabel { color: #c62828; font-size: 9pt; }"));
        // A hidden label takes no room in the layout, so the height measured by the constructor is
        // that of the form without messages.
        error->hide();
        m_errors[i] = error;
        column->addWidget(error);
    }

    auto* divider = new QFrame(form);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #cfd8dc;"));
    column->addWidget(divider);

    auto* box = new QFrame(form);
    box->setObjectName(QStringLiteral("quickAddSwitches"));
    // The rule names this one box; a plain QFrame rule would also put its border round the rows
    // and labels inside.
    box->setStyleSheet(QStringLiteral("QFrame#quickAddSwitches { border: 1px solid #b0bec5; border-radius: 10px; }"));
    auto* switches = new QVBoxLayout(box);
    switches->setContentsMargins(8, 8, 8, 8);
    // Service and product are two views of one flag, and a tap on either flips it. With isService
    // false the product switch is on; tapping that switch or the service switch makes isService
    // true, so exactly one of the two is on.
    switches->addWidget(switchRow(S::counterService(), QStringLiteral("quickAddService"), m_service,
                                  [this](bool) { setService(!m_form.isService); }));
    switches->addWidget(switchRow(S::counterProduct(), QStringLiteral("quickAddIsProduct"), m_product,
                                  [this](bool) { setService(!m_form.isService); }));
    switches->addWidget(switchRow(S::counterHideProduct(), QStringLiteral("quickAddHide"), m_hide,
                                  [this](bool) { setHidden(!m_form.hideProduct); }));
    column->addWidget(box);
    column->addStretch(1);
    // The three switch pointers are filled in by switchRow(), so the first display has to wait
    // until all rows exist.
    showSwitches();
    return form;
}

// Hands the new switch back through `toggle`. The switch is a direct child of its row, which
// showSwitches() relies on when it styles the row through parentWidget(). The row gets its own
// parent when the caller adds it to a layout.
QWidget* QuickAddProductDialog::switchRow(const QString& text, const QString& name, CustomSwitch*& toggle,
                                          std::function<void(bool)> changed)
{
    auto* row = new QFrame;
    row->setObjectName(name + QStringLiteral("Row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 4, 10, 4);
    layout->addWidget(new QLabel(text, row), 1);
    toggle = new CustomSwitch(false, std::move(changed), row);
    toggle->setObjectName(name);
    layout->addWidget(toggle);
    return row;
}

void QuickAddProductDialog::setService(bool on)
{
    m_form.isService = on;
    showSwitches();
}

void QuickAddProductDialog::setHidden(bool on)
{
    m_form.hideProduct = on;
    showSwitches();
}

// Brings all three switches and their row frames in line with m_form, which holds the truth;
// product is shown as the opposite of isService.
void QuickAddProductDialog::showSwitches()
{
    const std::pair<CustomSwitch*, bool> states[] = {
        {m_service, m_form.isService}, {m_product, !m_form.isService}, {m_hide, m_form.hideProduct}};
    for (const auto& [toggle, on] : states) {
        toggle->setValue(on);
        toggle->parentWidget()->setStyleSheet(switchRowStyle(on));
    }
}

void QuickAddProductDialog::showError(Field which, const QString& text)
{
    const size_t i = size_t(which);
    m_errors[i]->setText(text);
    m_errors[i]->show();
    // A barcode in use turns the whole field red.
    if (which == Field::Barcode) {
        m_labels[i]->setStyleSheet(labelStyle(true));
        m_fields[i]->setStyleSheet(fieldStyle(true));
    }
    m_fields[i]->setFocus();
}

// Undoes showError(), after an edit of the field and for every field before a new save.
void QuickAddProductDialog::clearError(Field which)
{
    const size_t i = size_t(which);
    m_errors[i]->hide();
    m_labels[i]->setStyleSheet(labelStyle(false));
    m_fields[i]->setStyleSheet(fieldStyle(false));
}

// Tries to save and closes the dialog on success alone. On every other way out the fields keep
// their text, so the user can correct it and press Save again.
void QuickAddProductDialog::save()
{
    if (m_saving)
        return;
    m_form.barcode = field(Field::Barcode)->text();
    m_form.name = field(Field::Name)->text();
    m_form.price = field(Field::Price)->text();
    m_form.cost = field(Field::Cost)->text();
    m_form.quantity = field(Field::Quantity)->text();
    // Messages of the last attempt go first, so that a field corrected since does not keep its old
    // one.
    for (size_t i = 0; i < m_errors.size(); ++i)
        clearError(Field(i));

    // Set around the database call alone: a second save() arriving meanwhile returns at once, and
    // the flag is down again before any message opens.
    m_saving = true;
    auto saved = counter::saveQuickAdd(pos::sqldb(), m_shop.state(), m_form, counter::mayAddProduct());
    m_saving = false;
    if (!saved) {
        qWarning().noquote() << "quick add:" << saved.failure().detail;
        dialogs::showError(this, S::alert(), saved.failure().userText());
        return;
    }
    const counter::QuickAddOutcome& outcome = saved.value();
    if (outcome.notPermitted) {
        Home::notacces(this);
        return;
    }
    if (outcome.refused) {
        const auto& r = *outcome.refused;
        // A refusal carries either the key of a known message or, with an empty key, the finished
        // text.
        showError(r.field, r.messageKey.isEmpty() ? r.text : messages::byKey(r.messageKey));
        return;
    }
    accept();
}

void QuickAddProductDialog::run(Shop& shop)
{
    // Asked before the dialog is built, so that a user without the right types nothing in vain;
    // save() asks again.
    if (!counter::mayAddProduct()) {
        Home::notacces(&shop);
        return;
    }
    QuickAddProductDialog dialog(shop, QDateTime::currentDateTime());
    if (dialog.exec() == QDialog::Accepted)
        shop.rebuild();
}
