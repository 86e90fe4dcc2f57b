/*
 * Builds the bulk price form and runs the change it describes. The choices are kept in m_change:
 * the option buttons, the level boxes and the category list write to it as soon as they are used,
 * and refresh() draws the option buttons from it. The typed value is the exception, since it stays
 * in its field until save() reads it. save() then hands the whole of m_change to
 * stock::changePrices and reports a failure, a run that met no product, or a success.
 */
#include "ui/stock/editprix2.h"

#include "base/texts/s.h"
#include "domain/catalogue/namelists.h"
#include "ui/products/sectionparts.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/formcards.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using stock::PriceDirection;
using stock::PriceKind;
using stock::PriceMethod;

// Each direction has its colour, which marks its button when chosen and also colours the typed
// value. The increase colour draws the check mark on Save as well.
const QColor increaseColor(0x2e, 0x7d, 0x32);
const QColor decreaseColor(0xc6, 0x28, 0x28);
const QColor choiceColor(0x15, 0x65, 0xc0);

// Makes a choice button without text or style: retranslate() gives it the one and refresh() the
// other. The button is not checkable and holds no state of its own, so m_change alone says what is
// chosen.
QPushButton* option(const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    // In a dialog, an auto-default button could be pressed by Enter in the value field.
    button->setAutoDefault(false);
    button->setMinimumHeight(52);
    return button;
}

// The equal stretch shares the width of the card evenly, whether it holds two options or three.
QHBoxLayout* optionRow(formcards::Card& card, std::initializer_list<QWidget*> options)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    for (QWidget* w : options)
        row->addWidget(w, 1);
    card.body->addLayout(row);
    return row;
}

} // namespace

Editprix2::Editprix2(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Editprix2"));
    // Stands for no choice made. It has to agree with the category list, which starts with nothing
    // selected and shows the text for all.
    m_change.category = catalogue::allCategories;

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    // The cast is not checked at run time, so titleBar() must go on returning a PageBar. The title
    // is empty here because retranslate() sets it.
    auto* bar = static_cast<PageBar*>(sectionparts::titleBar(QString(), QString(), 0, this));
    m_bar = bar;
    m_save = new QPushButton(bar);
    m_save->setObjectName(QStringLiteral("save"));
    m_save->setIcon(QIcon(icons::pixmap(icons::Glyph::Check, 22, increaseColor)));
    m_save->setAutoDefault(false);
    m_save->setFlat(true);
    QFont bold = m_save->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    m_save->setFont(bold);
    connect(m_save, &QPushButton::clicked, this, &Editprix2::save);
    bar->addEnd(m_save);
    page->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body takes the width of the scroll area, so only a form taller than the window needs to
    // scroll.
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(40, 12, 40, 12);
    column->setSpacing(12);
    scroll->setWidget(body);
    page->addWidget(scroll, 1);

    formcards::Card direction = formcards::card(body, QStringLiteral("directionCard"));
    m_directionHeading = direction.heading;
    m_increase = option(QStringLiteral("increase"), direction.frame);
    m_decrease = option(QStringLiteral("decrease"), direction.frame);
    optionRow(direction, {m_increase, m_decrease});
    connect(m_increase, &QPushButton::clicked, this, [this] { chooseDirection(PriceDirection::Increase); });
    connect(m_decrease, &QPushButton::clicked, this, [this] { chooseDirection(PriceDirection::Decrease); });
    column->addWidget(direction.frame);

    formcards::Card kind = formcards::card(body, QStringLiteral("kindCard"));
    m_kindHeading = kind.heading;
    m_sale = option(QStringLiteral("salePrice"), kind.frame);
    m_purchase = option(QStringLiteral("purchasePrice"), kind.frame);
    optionRow(kind, {m_sale, m_purchase});
    connect(m_sale, &QPushButton::clicked, this, [this] { chooseKind(PriceKind::Sale); });
    connect(m_purchase, &QPushButton::clicked, this, [this] { chooseKind(PriceKind::Purchase); });
    column->addWidget(kind.frame);

    formcards::Card levels = formcards::card(body, QStringLiteral("levelsCard"));
    m_levelsHeading = levels.heading;
    m_levels = levels.frame;
    m_level1 = new QCheckBox(m_levels);
    m_level1->setObjectName(QStringLiteral("level1"));
    // Ticked before the handler below is connected. A later tap gives toggled(false), which ticks
    // the box again; that gives toggled(true), whose setChecked(true) changes nothing, and the
    // chain ends.
    m_level1->setChecked(true);
    // Sale price 1 always changes with the sale price: a tap leaves it ticked.
    connect(m_level1, &QCheckBox::toggled, m_level1, [this] { m_level1->setChecked(true); });
    // Levels 2 and 3 start unticked, and m_change hears of them only through a toggle. Its own
    // level2 and level3 therefore have to start false for the form and the change to agree.
    m_level2 = new QCheckBox(m_levels);
    m_level2->setObjectName(QStringLiteral("level2"));
    m_level3 = new QCheckBox(m_levels);
    m_level3->setObjectName(QStringLiteral("level3"));
    for (QCheckBox* box : {m_level1, m_level2, m_level3}) {
        QFont f = box->font();
        f.setPointSize(13);
        box->setFont(f);
    }
    optionRow(levels, {m_level1, m_level2, m_level3});
    connect(m_level2, &QCheckBox::toggled, this, [this](bool on) { setLevel(2, on); });
    connect(m_level3, &QCheckBox::toggled, this, [this](bool on) { setLevel(3, on); });
    column->addWidget(m_levels);

    formcards::Card category = formcards::card(body, QStringLiteral("categoryCard"));
    m_categoryHeading = category.heading;
    m_category = new QComboBox(category.frame);
    m_category->setObjectName(QStringLiteral("category"));
    m_category->setMinimumHeight(40);
    QFont listFont = m_category->font();
    listFont.setPointSize(13);
    m_category->setFont(listFont);
    // activated comes only from the user's choice, so filling the list in loadCategories() cannot
    // overwrite the category held in m_change.
    connect(m_category, &QComboBox::activated, this,
            [this](int index) { m_change.category = m_category->itemText(index); });
    m_categoryError = formcards::errorLine(category.frame, QStringLiteral("categoryError"));
    category.body->addWidget(m_category);
    category.body->addWidget(m_categoryError);
    column->addWidget(category.frame);

    formcards::Card method = formcards::card(body, QStringLiteral("methodCard"));
    m_methodHeading = method.heading;
    m_amount = option(QStringLiteral("amount"), method.frame);
    m_percentage = option(QStringLiteral("percentage"), method.frame);
    m_rate = option(QStringLiteral("exchangeRate"), method.frame);
    optionRow(method, {m_amount, m_percentage, m_rate});
    connect(m_amount, &QPushButton::clicked, this, [this] { chooseMethod(PriceMethod::Amount); });
    connect(m_percentage, &QPushButton::clicked, this, [this] { chooseMethod(PriceMethod::Percentage); });
    connect(m_rate, &QPushButton::clicked, this, [this] { chooseMethod(PriceMethod::ExchangeRate); });
    column->addWidget(method.frame);

    formcards::Card value = formcards::card(body, QStringLiteral("valueCard"));
    // The card's heading serves as the label of the field, because refresh() rewrites it for each
    // method.
    m_valueLabel = value.heading;
    m_valueLabel->setObjectName(QStringLiteral("valueLabel"));
    m_value = formcards::field(value.frame, QStringLiteral("value"));
    m_value->setAlignment(Qt::AlignCenter);
    m_value->setText(QStringLiteral("0"));
    formcards::keepNumberAsTyped(m_value);
    value.body->addWidget(m_value);
    column->addWidget(value.frame);
    column->addStretch(1);

    // Both calls use widgets made above, so they come last. retranslate() ends in refresh(), which
    // gives the option buttons their first style.
    loadCategories();
    retranslate();
}

void Editprix2::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Sets the texts again in the current language. The label of the value depends on the method, so
// it is left to the refresh() at the end.
void Editprix2::retranslate()
{
    m_bar->setTitle(S::EditProductPrices());
    m_save->setText(S::stock_save());
    m_directionHeading->setText(S::stock_changeKind());
    m_increase->setText(S::stock_increase());
    m_decrease->setText(S::stock_decrease());
    m_kindHeading->setText(S::stock_priceKind());
    m_sale->setText(S::Salepri());
    m_purchase->setText(S::Prchpri());
    m_levelsHeading->setText(S::stock_salePricesToChange());
    m_level1->setText(S::stock_salePrice1());
    m_level2->setText(S::stock_salePrice2());
    m_level3->setText(S::stock_salePrice3());
    m_categoryHeading->setText(S::Classification());
    // Every category, until one is chosen.
    m_category->setPlaceholderText(S::All());
    m_methodHeading->setText(S::stock_changeMethod());
    m_amount->setText(S::stock_byAmount());
    m_percentage->setText(S::stock_byPercentage());
    m_rate->setText(S::stock_byExchangeRate());
    refresh();
}

// On failure the list stays empty, the error stands under it and m_change.category keeps standing
// for all categories.
void Editprix2::loadCategories()
{
    // Once per opening: the names the products carry now.
    auto names = stock::priceCategories(m_db);
    if (!names) {
        m_categoryError->setText(QStringLiteral("Error: ") + names.failure().userText());
        m_categoryError->show();
        return;
    }
    m_category->addItems(names.value());
    // Adding items to an empty list without a placeholder makes the first one current. Index -1
    // undoes that, so the list does not show a category that m_change does not hold.
    m_category->setCurrentIndex(-1);
}

void Editprix2::chooseDirection(PriceDirection direction)
{
    m_change.direction = direction;
    refresh();
}

// Choosing the purchase price hides the levels but keeps their ticks in m_change, so they are back
// when the sale price is chosen again.
void Editprix2::chooseKind(PriceKind kind)
{
    m_change.kind = kind;
    refresh();
}

// The typed number is kept: a 10 entered as an amount is read as 10 percent after a switch to the
// percentage.
void Editprix2::chooseMethod(PriceMethod method)
{
    m_change.method = method;
    refresh();
}

// Takes level 2 or 3; a number other than 2 lands on level 3. It does not move the tick boxes,
// which call it and are not set by it.
void Editprix2::setLevel(int level, bool on)
{
    (level == 2 ? m_change.level2 : m_change.level3) = on;
}

// Works everything out from m_change, so it can be called at any time and as often as needed.
void Editprix2::refresh()
{
    const bool up = m_change.direction == PriceDirection::Increase;
    m_increase->setStyleSheet(formcards::optionStyle(increaseColor, up));
    m_decrease->setStyleSheet(formcards::optionStyle(decreaseColor, !up));
    const bool sale = m_change.kind == PriceKind::Sale;
    m_sale->setStyleSheet(formcards::optionStyle(choiceColor, sale));
    m_purchase->setStyleSheet(formcards::optionStyle(choiceColor, !sale));
    m_levels->setVisible(sale);
    m_amount->setStyleSheet(formcards::optionStyle(choiceColor, m_change.method == PriceMethod::Amount));
    m_percentage->setStyleSheet(formcards::optionStyle(choiceColor, m_change.method == PriceMethod::Percentage));
    m_rate->setStyleSheet(formcards::optionStyle(choiceColor, m_change.method == PriceMethod::ExchangeRate));
    // A new method needs its case here, or the label would keep the text of the method shown
    // before.
    switch (m_change.method) {
    case PriceMethod::Amount:
        m_valueLabel->setText(S::stock_enterAmount());
        break;
    case PriceMethod::Percentage:
        m_valueLabel->setText(S::stock_enterPercentage());
        break;
    case PriceMethod::ExchangeRate:
        m_valueLabel->setText(S::stock_enterExchangeRate());
        break;
    }
    m_value->setStyleSheet(QStringLiteral("QLineEdit { color: %1; font-weight: bold; }")
                               .arg((up ? increaseColor : decreaseColor).name()));
}

void Editprix2::save()
{
    // Text that gives no number ends the run here, before m_change or the database is touched.
    const std::optional<double> value = stock::readPriceValue(formcards::numberText(m_value));
    if (!value) {
        snackbar::showError(this, S::notANumber());
        return;
    }
    m_change.value = *value;
    // One press, one run.
    m_save->setEnabled(false);
    auto changed = stock::changePrices(m_db, m_change);
    m_save->setEnabled(true);
    if (!changed) {
        const Failure& f = changed.failure();
        // A failure that carries neither a key nor a text gets the general message.
        snackbar::showError(this, f.key.isEmpty() && f.text.isEmpty() ? S::bulkFailed() : f.userText());
        return;
    }
    // No product changed is not an error. The value stays in the field, so another category can be
    // tried with it.
    if (changed.value() == 0) {
        snackbar::show(this, S::bulkNoProduct(), QColor(0xef, 0x6c, 0x00));
        return;
    }
    snackbar::show(this, S::stock_pricesChanged(), QColor(0x1b, 0x5e, 0x20), 2000, QStringLiteral("Close"));
    // Reached only when prices were changed; the earlier exits leave the number in place for
    // another press.
    m_value->clear();
}
