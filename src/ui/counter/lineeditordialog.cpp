/*
 * Edits one cart line in a LineEdit of its own and hands it to the domain code only on save. run()
 * opens the line, shows the dialog modally and rebuilds the counter afterwards. In between, the
 * fields' textEdited handlers store what is typed in m_edit; price and quantity edits also call
 * counter::recalculate() and then redraw(), which writes the derived values back. save() passes
 * m_edit to counter::saveLineEdit(), whose outcome either closes the dialog, with m_closed telling
 * run() how, or leaves it open with a message. One event filter serves both the saving Enter and
 * the tap on the cost row.
 */
#include "ui/counter/lineeditordialog.h"

#include "base/messages.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/counter/shopstate.h"
#include "ui/counter/formbuttons.h"
#include "ui/counter/shop.h"
#include "ui/counter/stockdialogs.h"
#include "ui/shell/home.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/icons.h"

#include <QAction>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// The disabled look is for the price, discount and percent fields when the right to change them is
// missing; the read-only look is for the amount.
const QString fieldStyle = QStringLiteral(
    "QLineEdit { font-size: 14pt; padding: 4px 8px; border: 1px solid #90caf9; border-radius: 6px; }"
    " QLineEdit:disabled { background: #eceff1; color: #78909c; border-color: #cfd8dc; }"
    " QLineEdit:read-only { background: #eceff1; }");

// Each caption sits in a row layout of its own, so the shared minimum width of 150 is what lines
// the fields up. A caption that needs more pushes only its own row's field along.
QLabel* rowLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; color: #37474f; }"));
    label->setMinimumWidth(150);
    return label;
}

// Starts hidden, so the layout gives it no room until showError() fills and shows it.
QLabel* errorLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("QLabel { color: #c62828; }"));
    label->hide();
    return label;
}

// A centred number field of the dialog holding `text`.
BarcodeAwareTextField* numberField(BarcodeScannerService* reader, const QString& name, const QString& text,
                                   QWidget* parent)
{
    auto* field = new BarcodeAwareTextField(reader, parent);
    field->setObjectName(name);
    field->setStyleSheet(fieldStyle);
    field->setAlignment(Qt::AlignCenter);
    field->setText(money::fieldText(text));
    return field;
}

// A row of the dialog: its caption, then what `fill` puts beside it.
QWidget* captionedRow(const QString& caption, QWidget* parent, const std::function<void(QHBoxLayout*, QWidget*)>& fill)
{
    auto* rowWidget = new QWidget(parent);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(rowLabel(caption, rowWidget));
    // `fill` runs before this function returns, so the member pointers it sets are ready for the
    // code after the call.
    fill(row, rowWidget);
    return rowWidget;
}

// Each look has its own disabled variant, so the selected level can still be told apart when the
// buttons are off for want of the price right.
QString levelStyle(bool selected)
{
    return selected ? QStringLiteral("QPushButton { background: #43a047; color: white; font-weight: bold;"
                                     " border-radius: 6px; padding: 6px 14px; }"
                                     " QPushButton:disabled { background: #a5d6a7; }")
                    : QStringLiteral("QPushButton { background: #eeeeee; color: black; border-radius: 6px;"
                                     " padding: 6px 14px; } QPushButton:disabled { color: #9e9e9e; }");
}

} // namespace

// Builds the rows from top to bottom, then installs the event filters, draws the values and sets
// the focus. m_edit and m_rights are set before the body because the row builders read both. The
// rights are taken once, so the fields enabled here and the later save go by the same ones.
LineEditorDialog::LineEditorDialog(Shop& shop, const counter::LineEdit& edit)
    : OverlayDialog(&shop, 60)
    , m_shop(shop)
    , m_edit(edit)
    , m_rights(counter::lineRights(shop.state()))
{
    setObjectName(QStringLiteral("lineEditor"));
    // 35% of the window, but at least 420: a window 1920 wide gives 672, one 1000 wide would give
    // 350 and gets 420.
    panel()->setFixedWidth(qMax(420, shop.windowSize().width() * 35 / 100));
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(8);

    auto* title = new QLabel(m_edit.titleName + QStringLiteral("  ") + m_edit.unitLabel, panel());
    title->setObjectName(QStringLiteral("lineEditorTitle"));
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 17pt; font-weight: bold; color: #1565c0; }"));
    column->addWidget(title);

    column->addWidget(buildPriceBox());
    // The field's enum value is its index in m_errors, so the three LineField values used here
    // must lie between 0 and 2.
    m_errors[int(counter::LineField::Price)] = errorLabel(QStringLiteral("lineEditorPriceError"), panel());
    column->addWidget(m_errors[int(counter::LineField::Price)]);
    column->addWidget(buildQuantityRow());
    m_errors[int(counter::LineField::Quantity)] = errorLabel(QStringLiteral("lineEditorQuantityError"), panel());
    column->addWidget(m_errors[int(counter::LineField::Quantity)]);
    column->addWidget(buildDiscountRow());
    m_errors[int(counter::LineField::Discount)] = errorLabel(QStringLiteral("lineEditorDiscountError"), panel());
    column->addWidget(m_errors[int(counter::LineField::Discount)]);

    // The whole row is kept as well as its label, because redraw() hides caption and value
    // together when there is no discounted price.
    m_netRow = captionedRow(S::Thepriceafterdiscount(), panel(), [this](QHBoxLayout* row, QWidget* rowWidget) {
        m_net = new QLabel(rowWidget);
        m_net->setObjectName(QStringLiteral("lineEditorNet"));
        m_net->setStyleSheet(QStringLiteral("QLabel { color: #c62828; font-size: 14pt; font-weight: bold; }"));
        row->addWidget(m_net);
        row->addStretch(1);
    });
    column->addWidget(m_netRow);

    column->addWidget(captionedRow(S::Notefortheproduct(), panel(), [this](QHBoxLayout* row, QWidget* rowWidget) {
        // What is typed here is not kept: a cart line has no note.
        m_note = new BarcodeAwareTextField(m_shop.barcodeService(), rowWidget);
        m_note->setObjectName(QStringLiteral("lineEditorNote"));
        m_note->setPlaceholderText(S::counterEnterNotes());
        m_note->setStyleSheet(fieldStyle);
        m_note->addAction(QIcon(icons::pixmap(icons::Glyph::Pencil, 18, QColor(0x60, 0x7d, 0x8b))),
                          QLineEdit::LeadingPosition);
        row->addWidget(m_note, 1);
    }));

    column->addWidget(captionedRow(S::QuantityAvailable(), panel(), [this](QHBoxLayout* row, QWidget* rowWidget) {
        // Written once from the opened line; redraw() does not touch it.
        auto* stock = new QLabel(money::quantityText(m_edit.stock), rowWidget);
        stock->setObjectName(QStringLiteral("lineEditorStock"));
        stock->setStyleSheet(QStringLiteral("QLabel { font-size: 13pt; }"));
        row->addWidget(stock);
        row->addStretch(1);
    }));

    // Without this row m_cost and m_costRow stay null: redraw() tests m_cost, and eventFilter()
    // cannot match a null m_costRow.
    if (shop.state().showCost)
        column->addWidget(buildCostRow());

    auto* buttons = new QHBoxLayout;
    QPushButton* saveButton =
        formbuttons::make(formbuttons::Kind::Save, S::Save(), QStringLiteral("lineEditorSave"), panel());
    connect(saveButton, &QPushButton::clicked, this, &LineEditorDialog::save);
    QPushButton* cancel =
        formbuttons::make(formbuttons::Kind::Leave, S::Cancel(), QStringLiteral("lineEditorCancel"), panel());
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(saveButton, 1);
    buttons->addWidget(cancel, 1);
    column->addLayout(buttons);

    // The main keyboard's Enter saves wherever the focus is in the dialog.
    for (QWidget* child : panel()->findChildren<QWidget*>())
        child->installEventFilter(this);
    // The loop above reaches only widgets that exist by then, so a row added after it would miss
    // the Enter handling. The dialog filters itself too, for keys that come to it and not to a
    // child.
    installEventFilter(this);

    // Must follow the row builders: redraw() uses the level buttons, the amount, the percent and
    // the net label without null checks.
    redraw();
    m_quantity->setFocus();
    // With the old quantity selected, the first digit typed replaces it.
    barcodescanner::feildsellectall(m_quantity);
}

QWidget* LineEditorDialog::buildPriceBox()
{
    auto* box = new QFrame(panel());
    box->setObjectName(QStringLiteral("lineEditorPriceBox"));
    box->setStyleSheet(QStringLiteral("QFrame#lineEditorPriceBox { border: 1px solid #e0e0e0; border-radius: 8px; }"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 6, 8, 6);
    row->addWidget(rowLabel(S::Salepri(), box));
    for (int level = 1; level <= 3; ++level) {
        auto* button = new QPushButton(QString::number(level), box);
        button->setObjectName(QStringLiteral("lineEditorLevel%1").arg(level));
        // No button is the dialog's default: Enter is handled on its own.
        button->setAutoDefault(false);
        // Tapping a level leaves the focus in the field being edited.
        button->setFocusPolicy(Qt::NoFocus);
        button->setEnabled(m_rights.price);
        connect(button, &QPushButton::clicked, this, [this, level] {
            counter::chooseLevel(m_shop.state(), m_edit, level);
            // redraw() does not write the price field, so the price of the chosen level has to be
            // put there here.
            m_price->setText(money::fieldText(m_edit.price));
            redraw();
        });
        // Levels count from 1 and the array from 0: level 3 is stored at index 2.
        m_levels[size_t(level - 1)] = button;
        row->addWidget(button);
    }
    m_price = numberField(m_shop.barcodeService(), QStringLiteral("lineEditorPrice"), m_edit.price, box);
    m_price->setEnabled(m_rights.price);
    m_price->setSelectAllOnTap(true);
    connect(m_price, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The typed price must be in m_edit before recalculate() works on it; redraw() comes last
        // to show the result.
        m_edit.price = money::pointText(text);
        m_errors[int(counter::LineField::Price)]->hide();
        counter::recalculate(m_edit, m_shop.state().decimalplaces);
        redraw();
    });
    row->addWidget(m_price, 1);
    return box;
}

// The quantity drives the line as the price does: an edit is stored, its error hidden, the line
// recalculated and redrawn. The amount beside it is output only.
QWidget* LineEditorDialog::buildQuantityRow()
{
    return captionedRow(S::Quantity(), panel(), [this](QHBoxLayout* row, QWidget* rowWidget) {
        m_quantity =
            numberField(m_shop.barcodeService(), QStringLiteral("lineEditorQuantity"), m_edit.quantity, rowWidget);
        m_quantity->setSelectAllOnTap(true);
        connect(m_quantity, &QLineEdit::textEdited, this, [this](const QString& text) {
            m_edit.quantity = money::pointText(text);
            m_errors[int(counter::LineField::Quantity)]->hide();
            counter::recalculate(m_edit, m_shop.state().decimalplaces);
            redraw();
        });
        row->addWidget(m_quantity, 1);
        m_amount = numberField(m_shop.barcodeService(), QStringLiteral("lineEditorAmount"), m_edit.amount, rowWidget);
        // Read-only stops typing and NoFocus keeps Tab from stopping here; the text comes from
        // redraw().
        m_amount->setReadOnly(true);
        m_amount->setFocusPolicy(Qt::NoFocus);
        row->addWidget(m_amount, 1);
    });
}

QWidget* LineEditorDialog::buildDiscountRow()
{
    return captionedRow(S::Descount(), panel(), [this](QHBoxLayout* row, QWidget* rowWidget) {
        m_discount =
            numberField(m_shop.barcodeService(), QStringLiteral("lineEditorDiscount"), m_edit.discount, rowWidget);
        // The discount right governs both fields of this row, separately from the price right.
        m_discount->setEnabled(m_rights.discount);
        // Typing here changes nothing else until the next recalculation;
        // the save reads this text.
        connect(m_discount, &QLineEdit::textEdited, this, [this](const QString& text) {
            m_edit.discount = money::pointText(text);
            m_errors[int(counter::LineField::Discount)]->hide();
        });
        row->addWidget(m_discount, 1);
        m_percent = numberField(m_shop.barcodeService(), QStringLiteral("lineEditorPercent"), m_edit.percent, rowWidget);
        m_percent->setEnabled(m_rights.discount);
        m_percent->addAction(QIcon(icons::pixmap(icons::Glyph::Percent, 18, QColor(0x60, 0x7d, 0x8b))),
                             QLineEdit::TrailingPosition);
        // Only stores the text: the other values shown stay as they are until a price or quantity
        // edit, a level choice or a tap on the cost row calls redraw().
        connect(m_percent, &QLineEdit::textEdited, this, [this](const QString& text) { m_edit.percent = money::pointText(text); });
        row->addWidget(m_percent, 1);
    });
}

QWidget* LineEditorDialog::buildCostRow()
{
    m_costRow = captionedRow(S::Prchpri(), panel(), [this](QHBoxLayout* row, QWidget* rowWidget) {
        m_cost = new QLabel(rowWidget);
        m_cost->setObjectName(QStringLiteral("lineEditorCost"));
        m_cost->setStyleSheet(QStringLiteral("QLabel { font-size: 13pt; }"));
        // The effect is on the value's label alone, so the caption stays visible while the cost
        // fades in. The label owns the effect once it is set.
        m_costFade = new QGraphicsOpacityEffect(m_cost);
        m_costFade->setOpacity(1.0);
        m_cost->setGraphicsEffect(m_costFade);
        row->addWidget(m_cost);
        row->addStretch(1);
    });
    m_costRow->setObjectName(QStringLiteral("lineEditorCostRow"));
    m_costRow->setCursor(Qt::PointingHandCursor);
    return m_costRow;
}

// Takes levels 1 to 3; any other number gives nullptr, which the caller must expect.
QPushButton* LineEditorDialog::levelButton(int level) const
{
    return level >= 1 && level <= 3 ? m_levels[size_t(level - 1)] : nullptr;
}

// Writes what is derived from m_edit back to the widgets. The price, quantity and discount fields
// are left out, since setText() would move the cursor to the end while the user types. It does not
// emit textEdited either, so writing the amount and the percent here does not run an edit handler
// again.
void LineEditorDialog::redraw()
{
    for (int level = 1; level <= 3; ++level)
        m_levels[size_t(level - 1)]->setStyleSheet(levelStyle(level == m_edit.selectedLevel));
    m_amount->setText(money::fieldText(m_edit.amount));
    m_percent->setText(money::fieldText(m_edit.percent));
    const std::optional<QString> net = counter::discountedPriceText(m_edit, pos::decimalplaces);
    // No value means there is no discounted price to show, and the row disappears.
    m_netRow->setVisible(net.has_value());
    m_net->setText(net.value_or(QString()));
    if (m_cost) {
        if (m_edit.costShown) {
            // A QLabel holds either a text or a pixmap, so the one set last is what shows: the
            // cost here, the closed eye below.
            m_cost->setPixmap(QPixmap());
            m_cost->setText(money::moneyText(pos::decimalplaces, m_edit.cost));
        } else {
            m_cost->setText(QString());
            m_cost->setPixmap(icons::pixmap(icons::Glyph::EyeOff, 22, QColor(0x60, 0x7d, 0x8b)));
        }
    }
}

// Shows the message under its field and takes the user there. The label stays until that field is
// edited, when its textEdited handler hides it.
void LineEditorDialog::showError(counter::LineField field, const QString& text)
{
    QLabel* label = m_errors[int(field)];
    label->setText(text);
    label->show();
    BarcodeAwareTextField* input = field == counter::LineField::Price      ? m_price
                                   : field == counter::LineField::Quantity ? m_quantity
                                                                           : m_discount;
    // A field that is off for want of a right cannot take the focus, so the message alone has to
    // do.
    if (input->isEnabled()) {
        input->setFocus();
        barcodescanner::feildsellectall(input);
    }
}

// Sees events before the widget they are meant for. Returning true ends them here, so an Enter
// that saves does not also reach the focused field or button.
bool LineEditorDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter is another key (Key_Enter) and does not save.
        if (key->key() == Qt::Key_Return && !(key->modifiers() & Qt::KeypadModifier)) {
            // A key held down sends repeats; they are swallowed without saving, so one press is
            // one save.
            if (!key->isAutoRepeat())
                save();
            return true;
        }
    }
    // The label in the row does not handle the mouse, so a release over the value passes on to the
    // row and counts as a tap too.
    if (watched == m_costRow && event->type() == QEvent::MouseButtonRelease) {
        m_edit.costShown = !m_edit.costShown;
        // The opacity runs from 0 to 1 in 300 ms whichever way the cost was switched. Each tap
        // makes a new animation, which deletes itself when it stops.
        auto* fade = new QPropertyAnimation(m_costFade, "opacity", this);
        fade->setDuration(300);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
        redraw();
        return true;
    }
    return OverlayDialog::eventFilter(watched, event);
}

// Runs the domain save and turns its result into a message or a closed dialog. Only Saved and
// Short close it; after a failure or another outcome it stays open, so the values can be changed
// and saved again.
void LineEditorDialog::save()
{
    // A second Enter while the pack question is open is not a second save.
    if (m_saving)
        return;
    m_saving = true;
    counter::ShopState& state = m_shop.state();
    // The question about opening packs is asked from inside saveLineEdit(), which goes on with the
    // answer. For 2 packs of a unit "box" the text ends in "2 X box".
    auto saved = counter::saveLineEdit(pos::sqldb(), state, m_edit, m_rights, [this](qint64 packs, const QString& unit) {
        return stockdialogs::askPackOpening(this,
                                            S::LessQunt2() + QString::number(packs) + QStringLiteral(" X ") + unit);
    });
    // Cleared before the result is looked at, so that the returns below cannot leave saving
    // blocked.
    m_saving = false;
    if (!saved) {
        if (saved.failure().key == QLatin1String("LessQunt"))
            stockdialogs::showShortage(this);
        else
            m_shop.showFailure(saved.failure());
        return;
    }
    switch (saved.value().outcome) {
    case counter::LineSaveOutcome::Invalid:
        showError(saved.value().field, messages::byKey(saved.value().messageKey));
        return;
    case counter::LineSaveOutcome::NotPermitted:
        Home::notacces(this);
        return;
    case counter::LineSaveOutcome::Declined:
        return;
    case counter::LineSaveOutcome::Short:
        // reject() also closes the dialog on Cancel; m_closed is what lets run() tell the two
        // apart and show the stock alert.
        m_closed = Closed::Short;
        reject();
        return;
    case counter::LineSaveOutcome::BelowCost:
        stockdialogs::showBelowCost(this);
        return;
    case counter::LineSaveOutcome::Saved:
        m_closed = Closed::Saved;
        accept();
        return;
    }
}

// When the line cannot be opened, the failure is shown and no dialog appears. Otherwise exec()
// blocks until the editor closes, so the dialog can live on the stack and still be asked
// afterwards what closed it.
void LineEditorDialog::run(Shop& shop, int row)
{
    auto opened = counter::openLineEdit(shop.state(), row);
    if (!opened) {
        shop.showFailure(opened.failure());
        return;
    }
    LineEditorDialog dialog(shop, opened.value());
    dialog.exec();
    // Packs opened by a save the cost test then refused changed the stock
    // behind the line: the counter is shown again whatever closed it.
    shop.rebuild();
    // Comes after the rebuild, so the alert appears over the counter as it now stands and no
    // longer over the editor.
    if (dialog.closedBy() == Closed::Short)
        stockdialogs::showStockAlert(&shop);
}
