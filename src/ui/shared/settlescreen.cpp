/*
 * Builds the screen on which a party's open invoices are settled and routes clicks and keys to
 * hooks that a subclass implements. The constructor fills m_parts, lets the side's look style them
 * and return the foot, then makes the connections. Mouse clicks and Return meet in openCell(),
 * which chooses between payment and the invoice menu by column. The constructor reads no invoices:
 * the table waits for a reload(), which a change of the search text also triggers.
 */
#include "ui/shared/settlescreen.h"

#include "base/bidi.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "ui/shared/openinvoicesmodel.h"
#include "ui/shared/pagebar.h"
#include "ui/shared/tablecolumns.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

SettleScreen::SettleScreen(Side side, OpenInvoicesModel* model, qint64 partyId, const QString& partyName,
                           QWidget* parent)
    : QWidget(parent)
    , m_side(std::move(side))
    , m_partyId(partyId)
    , m_partyName(partyName)
    , m_model(model)
{
    // `side` has been moved from, so only m_side may be read from here on.
    setObjectName(m_side.objectName);
    // The screen takes ownership of the model, which is then deleted with it.
    m_model->setParent(this);
    Parts& p = m_parts;
    p.page = this;
    p.bar = new PageBar(m_side.title, this);
    p.bar->setTitleAlignment(Qt::AlignCenter);

    p.search = new QLineEdit(this);
    p.search->setObjectName(QStringLiteral("search"));
    p.search->setPlaceholderText(QStringLiteral("بحث برقم الفاتورة"));
    p.search->setMinimumHeight(40);

    p.reportMenu = new QMenu(this);
    p.reportMenu->setObjectName(QStringLiteral("reportMenu"));
    // The ReportItem value travels as the action's data and is cast back when the action is
    // triggered, so the handler does not depend on the item's text or position.
    p.reportMenu->addAction(m_side.reportTexts[DetailedReport])->setData(DetailedReport);
    p.reportMenu->addAction(m_side.reportTexts[TotalsReport])->setData(TotalsReport);
    connect(p.reportMenu, &QMenu::triggered, this, [this](QAction* a) { reportChosen(ReportItem(a->data().toInt())); });
    p.reportButton = new QToolButton(this);
    p.reportButton->setObjectName(QStringLiteral("reportButton"));
    p.reportButton->setAutoRaise(true);
    p.reportButton->setPopupMode(QToolButton::InstantPopup);
    p.reportButton->setMenu(p.reportMenu);

    // The row has no parent yet. It goes either into the card by setLayout() or, without a card,
    // into the body by addLayout(), but not into both.
    auto* searchRow = new QHBoxLayout;
    QFrame* searchCard = nullptr;
    if (m_side.searchCard) {
        searchCard = new QFrame(this);
        searchCard->setObjectName(QStringLiteral("searchCard"));
        searchCard->setStyleSheet(QStringLiteral("#searchCard { background: white; border: 1px solid #cfd8dc;"
                                                 " border-radius: 12px; }"));
        searchCard->setLayout(searchRow);
        searchRow->setContentsMargins(10, 6, 10, 6);
    }
    searchRow->addWidget(p.search, 1);
    searchRow->addWidget(p.reportButton);

    p.view = new QTableView(this);
    p.view->setModel(m_model);
    // Key presses arrive at the view, resizes of the visible table area at its viewport, so
    // eventFilter() has to watch both.
    p.view->installEventFilter(this);
    p.view->viewport()->installEventFilter(this);

    p.party = new QLabel(this);
    p.totalCaption = new QLabel(this);
    p.total = new QLabel(this);
    p.total->setObjectName(QStringLiteral("total"));
    p.total->setLayoutDirection(Qt::LeftToRight);
    p.payment = new QPushButton(this);
    p.payment->setObjectName(QStringLiteral("payment"));
    p.payment->setAutoDefault(false);
    // The look needs all the parts, so it runs after the last one is made. The party, total and
    // payment widgets are put in no layout here; the foot it returns has to place them. An unset
    // look would throw on this call.
    QWidget* foot = m_side.look(p);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    // 0 is a real spacing; only a negative value leaves the layout's default.
    if (m_side.bodySpacing >= 0)
        body->setSpacing(m_side.bodySpacing);
    if (searchCard)
        body->addWidget(searchCard);
    else
        body->addLayout(searchRow);
    body->addWidget(p.view, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(p.bar);
    layout->addLayout(body, 1);
    layout->addWidget(foot);

    // textChanged also fires when the text is set by code, so that reads the invoices again too.
    // These handlers call pure virtual hooks, which is possible because they run on later signals,
    // once the subclass exists.
    connect(p.search, &QLineEdit::textChanged, this, [this] { reload(); });
    connect(p.view, &QTableView::clicked, this, &SettleScreen::openCell);
    connect(p.payment, &QPushButton::clicked, this, [this] { payAllChosen(); });
    retranslate();
}

PaymentDialog::Setup SettleScreen::paymentSetup(int cash, int cheque, int card)
{
    PaymentDialog::Setup s;
    s.totalCaption = S::totalamount();
    s.statementCaption = S::Bayn();
    s.methodsCaption = S::Paymentmethod();
    s.methods = {{S::Cash(), icons::Glyph::Banknote, cash, QStringLiteral("cash")},
                 {S::Cheque(), icons::Glyph::Receipt, cheque, QStringLiteral("cheque")},
                 {S::Card(), icons::Glyph::Card, card, QStringLiteral("card")}};
    s.method = cash;
    s.amountCaption = S::Amount();
    s.places = pos::decimalplaces;
    s.payText = S::Payment();
    s.cancelText = S::Cancel();
    return s;
}

QString SettleScreen::totalText() const
{
    return m_parts.total->text();
}

void SettleScreen::setTotalText(const QString& text)
{
    m_parts.total->setText(text);
}

void SettleScreen::openCell(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    if (index.column() == OpenInvoicesModel::Menu)
        invoiceMenuChosen(index.row());
    else
        payOneChosen(index.row());
}

bool SettleScreen::eventFilter(QObject* watched, QEvent* event)
{
    QTableView* view = m_parts.view;
    // The widths are shared out anew on each resize of the viewport. The parts add up to 80, so of
    // 800 pixels a 10 stands for 100, a 15 for 150 and the menu's 5 for 50. The event is not
    // consumed, so the table still handles its own resize.
    if (watched == view->viewport() && event->type() == QEvent::Resize) {
        // 10, 10, 10, 15, 15 and 15 parts, and 5 for the menu cell.
        tablecolumns::shareWidth(view, {10, 10, 10, 15, 15, 15, 5});
    }
    if (watched == view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = view->currentIndex();
        // Returning true keeps the table from handling the key as well. With no current cell the
        // key goes on to the table as usual.
        if (current.isValid() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            openCell(current);
            return true;
        }
        if (current.isValid() && key == Qt::Key_Menu) {
            invoiceMenuChosen(current.row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SettleScreen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void SettleScreen::retranslate()
{
    m_parts.party->setText(m_side.partyCaption + (m_side.isolateName ? bidi::isolate(m_partyName) : m_partyName));
    m_parts.totalCaption->setText(S::TotalRemaining());
    m_parts.payment->setText(S::Payment());
    // The model's data has not changed; the signal makes the view ask for its header texts again,
    // now in the new language. The last section is inclusive, hence ColumnCount - 1.
    Q_EMIT m_model->headerDataChanged(Qt::Horizontal, 0, OpenInvoicesModel::ColumnCount - 1);
}
