/*
 * Takes a quantity of a damaged product out of stock. Typing in the name field runs search, which
 * drops the earlier pick and fills the panel; pick stores the product's id and stock and moves on
 * to the quantity; writeOff hands id, quantity, reason and the current time to the stock domain.
 * The panel's lines and m_rows share one order, so a line number indexes both, and they must be
 * filled and emptied together. m_picked ties the steps: 0 means no product, and nothing is then
 * written off.
 */
#include "ui/stock/exproduct.h"

#include "base/money.h"
#include "base/texts/s.h"
#include "domain/catalogue/productnames.h"
#include "domain/catalogue/productrecord.h"
#include "domain/stock/writeoff.h"
#include "ui/products/sectionparts.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/snackbar.h"

#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The product as the suggestions and the name field show it: its name,
// then its unit between brackets unless it has none.
QString productText(const Row& row)
{
    const QString unit = row.text(QStringLiteral("price_unit"));
    const QString name = row.text(QStringLiteral("product_name"));
    // The condition governs the whole sum, so Milk with the unit kg gives Milk[kg], while a
    // product without a unit gives the bare name.
    return unit == catalogue::noUnit ? name : name + QLatin1Char('[') + unit + QLatin1Char(']');
}

QWidget* box(const QString& title, QWidget* content, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("writeOffBox"));
    // The id selector keeps the border on this frame; a bare rule would also reach the label and
    // the field inside it.
    frame->setStyleSheet(QStringLiteral("#writeOffBox { border: 1px solid #b0bec5; border-radius: 8px; }"));
    auto* column = new QVBoxLayout(frame);
    auto* label = new QLabel(title, frame);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    column->addWidget(label);
    // The stock label and the fields are created without a parent, so the frame becomes their
    // owner here.
    content->setParent(frame);
    column->addWidget(content);
    return frame;
}

} // namespace

exproduct::exproduct(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("exproduct"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(sectionparts::titleBar(S::procesprdct(), QStringLiteral("assets/defect.png"),
                                           40, this));

    auto* column = new QVBoxLayout;
    column->setContentsMargins(40, 16, 40, 16);
    column->setSpacing(14);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("productName"));
    m_name->setMinimumHeight(40);
    // The filter lets Down in this field reach the suggestions, see eventFilter.
    m_name->installEventFilter(this);
    connect(m_name, &QLineEdit::textEdited, this, &exproduct::search);
    column->addWidget(m_name);

    m_stock = new QLabel(money::quantityText(0));
    m_stock->setObjectName(QStringLiteral("stock"));
    QFont big = m_stock->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    m_stock->setFont(big);
    m_stock->setAlignment(Qt::AlignCenter);
    column->addWidget(box(S::stock_quantityInStock(), m_stock, this));

    m_quantity = new QLineEdit;
    m_quantity->setObjectName(QStringLiteral("quantity"));
    // Digits only, so no sign and no decimal point can be typed: 12 goes in, 1.5 stops at the
    // point. An empty field also passes, which is why writeOff handles that case itself.
    m_quantity->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_quantity));
    m_quantity->setMinimumHeight(36);
    m_quantity->setAlignment(Qt::AlignCenter);
    column->addWidget(box(S::stock_quantityToWriteOff(), m_quantity, this));

    m_reason = new QLineEdit;
    m_reason->setObjectName(QStringLiteral("reason"));
    m_reason->setMinimumHeight(36);
    column->addWidget(box(S::stock_writeOffReason(), m_reason, this));

    m_button = new QPushButton(S::stock_writeOff(), this);
    m_button->setObjectName(QStringLiteral("writeOff"));
    m_button->setMinimumHeight(44);
    m_button->setAutoDefault(false);
    m_button->setStyleSheet(QStringLiteral("QPushButton { background: #c62828; color: white; font-weight: bold;"
                                           " font-size: 16px; border-radius: 8px; }"
                                           "QPushButton:disabled { background: #ef9a9a; }"));
    connect(m_button, &QPushButton::clicked, this, &exproduct::writeOff);
    column->addWidget(m_button);
    column->addStretch(1);
    page->addLayout(column, 1);

    // Over the column, under the name field.
    m_panel = new QListWidget(this);
    // The panel belongs to no layout; placePanel gives it its position and size.
    m_panel->setObjectName(QStringLiteral("suggestions"));
    m_panel->setStyleSheet(QStringLiteral("QListWidget { background: white; border: 1px solid #90a4ae; }"
                                          "QListWidget::item { padding: 6px; border-bottom: 1px solid #eceff1; }"));
    m_panel->installEventFilter(this);
    connect(m_panel, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { pick(m_panel->row(item)); });
    connect(m_panel, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { pick(m_panel->row(item)); });
    // Without an explicit hide the panel would appear together with the page, and eventFilter
    // reads the same hidden flag.
    m_panel->hide();

    setTabOrder(m_name, m_quantity);
    setTabOrder(m_quantity, m_reason);
    setTabOrder(m_reason, m_button);
    setFocusProxy(m_name);
}

void exproduct::search(const QString& text)
{
    // Typing another name forgets the product picked before, so that the
    // write-off never falls on a product the field no longer names.
    forgetPick();
    m_rows.clear();
    m_panel->clear();
    m_panel->hide();
    if (text.isEmpty())
        return;
    auto rows = catalogue::nameSuggestions(m_db, text);
    if (!rows) {
        snackbar::showError(this, rows.failure().userText());
        return;
    }
    // Kept in the order of the lines added below, because pick looks a product up by its line
    // number.
    m_rows = rows.value();
    for (const Row& row : std::as_const(m_rows))
        m_panel->addItem(productText(row) + QLatin1Char('\n') + QStringLiteral("ID: ")
                         + QString::number(row.integer(QStringLiteral("product_id"))));
    if (m_rows.isEmpty())
        return;
    // Placed after m_rows is set, since the height depends on the number of rows; raise then puts
    // the panel above the boxes it overlaps.
    placePanel();
    m_panel->show();
    m_panel->raise();
}

// Turns a suggestion into the current product. A number outside m_rows is ignored, and since a
// pick empties m_rows, a repeated call with the same number changes nothing.
void exproduct::pick(int suggestion)
{
    if (suggestion < 0 || suggestion >= m_rows.size())
        return;
    // A copy, not a reference: m_rows is cleared below while the row is still needed for the name.
    const Row row = m_rows.at(suggestion);
    m_picked = row.integer(QStringLiteral("product_id"));
    m_pickedStock = row.real(QStringLiteral("product_quantity"));
    m_stock->setText(money::quantityText(m_pickedStock));
    m_rows.clear();
    m_panel->clear();
    m_panel->hide();
    // setText does not emit textEdited, so search does not run and the pick just made survives.
    m_name->setText(productText(row));
    m_quantity->setFocus();
}

void exproduct::forgetPick()
{
    m_picked = 0;
    m_pickedStock = 0;
    m_stock->setText(money::quantityText(0));
}

// Clearing the fields from code emits no textEdited, so search does not run; the suggestions and
// the pick have to be dropped here as well.
void exproduct::reset()
{
    m_name->clear();
    m_reason->clear();
    m_quantity->setText(QStringLiteral("0"));
    m_rows.clear();
    m_panel->clear();
    m_panel->hide();
    forgetPick();
}

// Checks the quantity before the product: an empty quantity does nothing, a zero one empties the
// form, and only a real quantity goes on to require a pick.
void exproduct::writeOff()
{
    const stock::QuantityInput input = stock::readQuantity(m_quantity->text());
    switch (input.kind) {
    case stock::QuantityInput::Kind::Empty:
        return;
    case stock::QuantityInput::Kind::Zero:
        reset();
        return;
    case stock::QuantityInput::Kind::Quantity:
        break;
    }
    if (m_picked == 0) {
        snackbar::showError(this, S::fillfield());
        m_name->setFocus();
        return;
    }

    // Kept before reset clears the field, for the message shown at the end.
    const QString shown = m_name->text();
    // Disabled for the length of the call and enabled again whatever the outcome.
    m_button->setEnabled(false);
    auto done = stock::writeOffDamaged(m_db, {m_picked, input.quantity, m_reason->text(), QDateTime::currentDateTime()});
    m_button->setEnabled(true);
    if (!done) {
        const Failure& f = done.failure();
        // A failure carrying neither key nor text would have nothing to show, so it gets the
        // general message. The fields and the pick stay as they are for another try.
        snackbar::showError(this, f.key.isEmpty() && f.text.isEmpty() ? S::writeOffFailed() : f.userText());
        return;
    }
    reset();
    m_name->setFocus();
    dialogs::showMessage(this, S::alert(), stock::writeOffDoneText(input.quantity, shown),
                         S::Continue());
}

// Acts only while the panel is open. Returning true swallows the key, so the field or the list
// does not handle it too; other keys go on as usual.
bool exproduct::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !m_panel->isHidden()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Down from the name field walks into the suggestions; Escape there
        // goes back to typing.
        if (watched == m_name && key == Qt::Key_Down) {
            m_panel->setFocus();
            m_panel->setCurrentRow(0);
            return true;
        }
        if (watched == m_panel && key == Qt::Key_Escape) {
            m_name->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void exproduct::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePanel();
}

// The field's geometry is relative to its parent, hence the mapping to this page. The height
// counts 56 pixels a row for one to six rows, plus 4: 3 rows give 172, 10 rows give 340 and the
// rest scrolls.
void exproduct::placePanel()
{
    const QRect field = m_name->geometry();
    const QPoint below = m_name->parentWidget()->mapTo(this, field.bottomLeft());
    const int rows = qMin(int(m_rows.size()), 6);
    m_panel->setGeometry(below.x(), below.y() + 2, field.width(), qMax(1, rows) * 56 + 4);
}
