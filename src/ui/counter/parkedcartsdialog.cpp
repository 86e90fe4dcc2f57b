/*
 * Offers the parked carts and the two clearing actions, and carries out the one chosen on the
 * shop's state. A button click goes to pick(), which calls the callback given by run() and closes
 * the dialog only when that returns true. Key presses on the dialog and its buttons pass through
 * eventFilter() first, which feeds them to m_codes to tell a scanned code from keys typed by hand.
 * A scan closes the dialog with its code left in m_scanned. After exec(), run() rebuilds the
 * counter, then delivers that code or reports what changed in the cart taken back.
 */
#include "ui/counter/parkedcartsdialog.h"

#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/counter/parkedcarts.h"
#include "domain/counter/shopstate.h"
#include "platform/barcode/barcodescannerservice.h"
#include "ui/counter/shop.h"
#include "ui/scanning/searchkeys.h"
#include "ui/widgets/dialogs.h"

#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The focus border shows which button Enter will press, as the background colour is already used
// for the kind of entry.
QString entryStyle(const char* colour)
{
    return QStringLiteral("QPushButton { background: %1; color: white; font-size: 18pt; font-weight: bold;"
                          " border-radius: 10px; padding: 10px; }"
                          "QPushButton:focus { border: 3px solid #263238; }")
        .arg(QLatin1String(colour));
}

constexpr const char* green = "#2e7d32";
constexpr const char* blue = "#1565c0";
constexpr const char* red = "#c62828";

} // namespace

// The scanner callback only stores the code in m_scanned; eventFilter() decides what it means.
ParkedCartsDialog::ParkedCartsDialog(QWidget* context, int currentSlot, int width,
    std::function<bool(Choice, int slot)> choose)
    : QDialog(context)
    , m_choose(std::move(choose))
    , m_codes(new BarcodeScannerService([this](const QString& code) { m_scanned = code; }, this))
{
    setObjectName(QStringLiteral("parkedCartsDialog"));
    installEventFilter(this);
    setWindowTitle(S::SalesBaskets());
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(S::SalesBaskets(), this);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 16pt; font-weight: bold; color: #0d47a1; }"));
    column->addWidget(title);

    const auto entry = [&](const QString& text, const QString& name) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        // run() passes 30% of the window's width: 1000 gives 300, while 600 would give 180 and is
        // raised to 200.
        button->setMinimumWidth(qMax(200, width));
        // An auto-default button is clicked by Enter while it has the focus.
        button->setAutoDefault(true);
        button->installEventFilter(this);
        column->addWidget(button);
        return button;
    };
    // m_slots has room for four buttons, so counter::parkedCartSlots must not exceed that.
    for (int slot = 1; slot <= counter::parkedCartSlots; ++slot) {
        QPushButton* button = entry(S::Salesbasketnumber() + QStringLiteral(" ") + QString::number(slot),
                                    QStringLiteral("parkedCart%1").arg(slot));
        connect(button, &QPushButton::clicked, this, [this, slot] { pick(Choice::TakeSlot, slot); });
        m_slots[slot - 1] = button;
    }
    QPushButton* current = entry(S::Clearthecurrentlist(), QStringLiteral("clearCurrentList"));
    current->setStyleSheet(entryStyle(red));
    connect(current, &QPushButton::clicked, this, [this] { pick(Choice::ClearCurrent, 0); });
    QPushButton* all = entry(S::Clearsalesbaskets(), QStringLiteral("clearSalesBaskets"));
    all->setStyleSheet(entryStyle(red));
    connect(all, &QPushButton::clicked, this, [this] { pick(Choice::ClearAll, 0); });

    paintSlots(currentSlot);
    // A current slot outside the range has no button: none is painted green and the focus is not
    // set here.
    if (QPushButton* focused = slotButton(currentSlot))
        focused->setFocus();
}

QPushButton* ParkedCartsDialog::slotButton(int slot) const
{
    return slot >= 1 && slot <= counter::parkedCartSlots ? m_slots[slot - 1] : nullptr;
}

void ParkedCartsDialog::paintSlots(int currentSlot)
{
    for (int slot = 1; slot <= counter::parkedCartSlots; ++slot) {
        m_slots[slot - 1]->setStyleSheet(entryStyle(slot == currentSlot ? green : blue));
        m_slots[slot - 1]->setProperty("current", slot == currentSlot);
    }
}

// Returning false lets the key go on to its widget, returning true swallows it. Printable keys are
// swallowed after m_codes has seen them, and Enter is held back only when it ends a scanned code.
bool ParkedCartsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keys of a code: what a button does with Space, Tab, the arrows
    // and Escape stays its own.
    const QString text = key->text();
    // Shift alone has an empty text, and those of Tab and Escape are not printable, so they leave
    // here without reaching m_codes; a digit goes on.
    if (!enter && (text.isEmpty() || !text.at(0).isPrint() || text.at(0).isSpace()))
        return false;
    // Emptied before each key, so a code found below was delivered while this very key was
    // handled.
    m_scanned.clear();
    m_codes->takeKey(*key);
    if (!enter)
        return true;
    // An Enter alone, or after keys typed by hand, picks the focused button.
    if (m_scanned.size() < SearchKeys::minBurstKeys) {
        // run() takes a non-empty m_scanned for a scan, so a short leftover must not stay behind.
        m_scanned.clear();
        return false;
    }
    reject();
    return true;
}

// A callback that returns false keeps the dialog open for another choice.
void ParkedCartsDialog::pick(Choice choice, int slot)
{
    if (m_choose(choice, slot))
        accept();
}

void ParkedCartsDialog::run(Shop& shop)
{
    counter::ShopState& state = shop.state();
    // Filled by the callback while exec() runs and read after it, so it is declared outside the
    // callback.
    counter::TakenCart taken;
    ParkedCartsDialog dialog(&shop, state.basketSlot, shop.windowSize().width() * 30 / 100,
        [&](ParkedCartsDialog::Choice choice, int slot) {
            switch (choice) {
            case ParkedCartsDialog::Choice::TakeSlot: {
                auto result = counter::takeParkedCart(pos::sqldb(), state, slot);
                if (!result) {
                    const Failure& failure = result.failure();
                    qWarning().noquote() << "parked cart:" << failure.detail;
                    // Only the failure for full slots shows its own text; the others get the
                    // general message that the cart cannot be read, and their detail goes to the
                    // log.
                    const QString text = failure.key == QLatin1String("parkedCartsFull") ? failure.userText()
                                                                                         : S::parkedCartUnreadable();
                    // This dialog is the active modal window at that point, so the message opens
                    // over it and not behind it.
                    dialogs::showMessage(QApplication::activeModalWidget(), S::alert(), text, S::OK());
                    return false;
                }
                taken = result.value();
                return true;
            }
            case ParkedCartsDialog::Choice::ClearCurrent:
                counter::clearCurrentList(state);
                return true;
            case ParkedCartsDialog::Choice::ClearAll:
                if (Status cleared = counter::clearSalesBaskets(state); !cleared)
                    qWarning().noquote() << "parked carts:" << cleared.failure().detail;
                return true;
            }
            return true;
        });
    dialog.exec();
    // The counter must show the current state before a scanned code is delivered to it.
    shop.rebuild();
    // A scan closes the dialog without a completed choice, so there are no notes to lose by
    // returning here.
    if (!dialog.scanned().isEmpty()) {
        shop.barcodeService()->deliver(dialog.scanned());
        return;
    }
    // Gathers what the cashier should know about the cart taken back: the slot that now holds the
    // previous cart, lines dropped and lines reduced. The parts are set apart by a blank line, and
    // without any of them no message appears.
    QStringList notes;
    if (taken.parkedElsewhere)
        notes << S::parkedCartKeptIn() + QStringLiteral(" ") + QString::number(*taken.parkedElsewhere);
    if (!taken.dropped.isEmpty())
        notes << S::parkedLinesDropped() + QStringLiteral("\n") + taken.dropped.join(QStringLiteral("\n"));
    if (!taken.reduced.isEmpty())
        notes << S::parkedLinesReduced() + QStringLiteral("\n") + taken.reduced.join(QStringLiteral("\n"));
    if (!notes.isEmpty())
        dialogs::showMessage(&shop, S::alert(), notes.join(QStringLiteral("\n\n")), S::OK());
}
