/*
 * Shows what was saved after a purchase and offers Print, Labels and Exit. SavedPurchaseDialog
 * only builds the window and emits a signal for each button; the two functions in savedpurchase
 * own it, run it modally and decide what a press does. After Pay the dialog stays open while it
 * prints, whereas after F2 it closes first and the chosen action runs over the parent. The hooks
 * carry the effects back to the purchase screen: leaving it, and the balance a print has computed.
 */
#include "ui/purchases/savedpurchasedialog.h"

#include "base/assets.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "documents/purchases/purchaseprint.h"
#include "ui/purchases/purchaselabeldialogs.h"
#include "ui/purchases/purchaseprinter.h"
#include "ui/scanning/nextcustomerkeys.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/printfailure.h"
#include "ui/widgets/snackbar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QIcon printIcon()
{
    // The theme's icon is used where the desktop has one; otherwise the style's standard icon
    // stands in, so the button is not left bare.
    return QIcon::fromTheme(QStringLiteral("document-print"), QApplication::style()->standardIcon(QStyle::SP_FileIcon));
}

QIcon barcodeIcon()
{
    return QIcon(assets::path(QStringLiteral("assets/barcode.png")));
}

QIcon exitIcon()
{
    return QIcon::fromTheme(QStringLiteral("application-exit"),
                            QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton));
}

QPushButton* actionButton(const QIcon& icon, const QString& text, const QString& name, const QString& style, QWidget* parent)
{
    auto* b = new QPushButton(icon, text, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so Enter would press whichever has the focus,
    // Print for instance. Enter is meant for Exit, which nextcustomerkeys is given below.
    b->setAutoDefault(false);
    b->setIconSize(QSize(50, 50));
    b->setStyleSheet(style);
    return b;
}

void printLabels(QWidget* over, const purchases::SavedPurchase& saved, const savedpurchase::Hooks& hooks)
{
    // Lines, currency and shop name come from the saved purchase, not from the screen, which may
    // already have been cleared by leave.
    purchaselabels::printLabelsAction(over, saved.lines, hooks.reader, saved.currency, saved.shopName);
}

} // namespace

// The form chooses the object name, the message and the button colours; the three buttons and
// their signals are the same for both. Nothing here closes the dialog: that is left to whoever
// connects to the signals, since reject() does nothing.
SavedPurchaseDialog::SavedPurchaseDialog(Form form, const purchases::SavedPurchase& saved, QWidget* parent,
                                         BarcodeScannerService* reader)
    : QDialog(parent)
{
    setObjectName(form == Form::AfterPay ? QStringLiteral("savedPurchaseDialog") : QStringLiteral("purchaseSuccessDialog"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);
    const QString number = QString::number(saved.number);
    // The %1 is a place for extra style rules and must be filled on both paths, as a leftover %1
    // would make the style sheet invalid.
    QString buttonStyle = QStringLiteral("QPushButton { font-size: 28px; font-weight: bold; padding: 8px 18px; %1 }");

    if (form == Form::AfterPay) {
        // An order puts the number before its words, an invoice after them: number 12 reads " 12 :
        // " and the order text, or the Savedbill text followed by " 12 ".
        const QString text = saved.paymentType == purchases::Order
            ? QStringLiteral(" ") + number + QStringLiteral(" : ") + S::purchaseordenumberbeensaved() + QStringLiteral(" ")
            : QStringLiteral(" ") + S::Savedbill() + QStringLiteral(" ") + number + QStringLiteral(" ");
        auto* message = new QLabel(text, this);
        message->setObjectName(QStringLiteral("savedMessage"));
        message->setAlignment(Qt::AlignCenter);
        message->setWordWrap(true);
        message->setMinimumSize(400, 100);
        message->setStyleSheet(QStringLiteral("QLabel { font-size: 18pt; font-weight: bold; border: 1px solid black;"
                                              " border-radius: 30px; padding: 10px; }"));
        column->addWidget(message);
        // Fills the placeholder with nothing, so these buttons keep the plain ground; styled()
        // then returns this text unchanged.
        buttonStyle = buttonStyle.arg(QString());
    } else {
        auto* check = new QLabel(this);
        check->setPixmap(icons::badge(icons::Glyph::Check, 80, QColor(0x2E, 0x7D, 0x32)));
        check->setFixedSize(80, 80);
        column->addWidget(check, 0, Qt::AlignCenter);
        auto* message = new QLabel(S::Savedbill(), this);
        message->setAlignment(Qt::AlignCenter);
        message->setStyleSheet(QStringLiteral("QLabel { font-size: 22px; font-weight: bold; }"));
        column->addWidget(message);
        auto* numberBox = new QLabel(QStringLiteral("#") + number, this);
        numberBox->setObjectName(QStringLiteral("savedMessage"));
        numberBox->setAlignment(Qt::AlignCenter);
        numberBox->setStyleSheet(QStringLiteral("QLabel { background: white; border-radius: 10px; padding: 8px;"
                                                " font-size: 28px; font-weight: bold; }"));
        column->addWidget(numberBox);
    }

    const bool confirm = form == Form::AfterConfirm;
    const auto styled = [&](const char* ground) {
        // The inner arg puts the colour into the extra rules, and the outer one puts those rules
        // into the button style. For Print the rule ends in "padding: 8px 18px; background:
        // #1976D2; color: white; border-radius: 8px; }".
        return confirm ? buttonStyle.arg(QStringLiteral("background: %1; color: white; border-radius: 8px;").arg(QLatin1String(ground)))
                       : buttonStyle;
    };
    auto* print = actionButton(printIcon(), S::Print(), QStringLiteral("print"), styled("#1976D2"), this);
    auto* labels = actionButton(barcodeIcon(), S::purchases_printLabels(), QStringLiteral("labels"), styled("#2E7D32"), this);
    auto* exit = actionButton(exitIcon(), S::Exit(), QStringLiteral("exit"), styled("#757575"), this);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    buttons->addWidget(print);
    buttons->addWidget(labels);
    buttons->addWidget(exit);
    column->addLayout(buttons);

    connect(print, &QPushButton::clicked, this, &SavedPurchaseDialog::printPressed);
    connect(labels, &QPushButton::clicked, this, &SavedPurchaseDialog::labelsPressed);
    connect(exit, &QPushButton::clicked, this, &SavedPurchaseDialog::exitPressed);
    // Needs the finished Exit button, because the keys and scanned codes end in a press of it.
    nextcustomerkeys::attach(this, exit, reader);
}

namespace savedpurchase {

// True means the print went out, even when no balance came with it. A failure is shown over the
// context widget and gives false, which the Pay dialog uses to keep an order's screen from being
// cleared.
bool printInvoiceAction(QWidget* context, const purchases::SavedPurchase& saved, const Hooks& hooks)
{
    auto printed = purchasedocs::printSaved(pos::sqldb(), saved, purchaseprinter::sender());
    if (!printed) {
        snackbar::showError(context, printfailure::text(printed.failure()));
        return false;
    }
    // The printed value may be empty: the balance is passed on only when the print computed one
    // and the screen gave a hook for it.
    if (printed.value() && hooks.balanceAfter)
        hooks.balanceAfter(*printed.value());
    return true;
}

void showSavedPurchaseDialog(QWidget* parent, const purchases::SavedPurchase& saved, const Hooks& hooks)
{
    // Lives on the stack while exec() blocks, so the lambdas below may capture the locals by
    // reference; they are disconnected when the dialog is destroyed.
    SavedPurchaseDialog dialog(SavedPurchaseDialog::Form::AfterPay, saved, parent, hooks.reader);
    bool left = false;
    // Lets the screen be left only once. An order printed twice and then exited calls hooks.leave
    // after the first successful print; the second print and Exit find left already true. Without
    // the guard, Exit would clear the screen again.
    const auto leave = [&] {
        if (!left && hooks.leave)
            hooks.leave();
        left = true;
    };
    QObject::connect(&dialog, &SavedPurchaseDialog::printPressed, &dialog, [&] {
        // An order clears the screen for the next purchase once printed;
        // its later prints still print the order saved.
        if (printInvoiceAction(&dialog, saved, hooks) && saved.paymentType == purchases::Order)
            leave();
    });
    QObject::connect(&dialog, &SavedPurchaseDialog::labelsPressed, &dialog, [&] { printLabels(&dialog, saved, hooks); });
    QObject::connect(&dialog, &SavedPurchaseDialog::exitPressed, &dialog, [&] {
        // Closes before leaving, so the screen is reset with the dialog already dismissed.
        dialog.accept();
        leave();
    });
    dialog.exec();
}

void showInvoiceSuccessDialog(QWidget* parent, const purchases::SavedPurchase& saved, const Hooks& hooks)
{
    // Records the press so that the action can run after the dialog is gone. The inner block
    // destroys the dialog before the switch, which is why printing and labels take the parent as
    // their widget. None remains if the dialog ends without a press.
    enum class Choice { None, Print, Labels, Exit } choice = Choice::None;
    {
        SavedPurchaseDialog dialog(SavedPurchaseDialog::Form::AfterConfirm, saved, parent, hooks.reader);
        const auto pick = [&](Choice c) {
            choice = c;
            dialog.accept();
        };
        QObject::connect(&dialog, &SavedPurchaseDialog::printPressed, &dialog, [&] { pick(Choice::Print); });
        QObject::connect(&dialog, &SavedPurchaseDialog::labelsPressed, &dialog, [&] { pick(Choice::Labels); });
        // Exit leaves at once, so that a code scanned into the dialog, which
        // presses Exit, goes into the next purchase.
        QObject::connect(&dialog, &SavedPurchaseDialog::exitPressed, &dialog, [&] {
            pick(Choice::Exit);
            if (hooks.leave)
                hooks.leave();
        });
        dialog.exec();
    }
    switch (choice) {
    case Choice::Print:
        // The result is not needed here: a failure has already been shown over the parent, and
        // neither printing nor labels leaves the screen.
        printInvoiceAction(parent, saved, hooks);
        break;
    case Choice::Labels:
        printLabels(parent, saved, hooks);
        break;
    // Exit has nothing left to do, as its handler already called hooks.leave while the dialog was
    // closing.
    case Choice::Exit:
    case Choice::None:
        break;
    }
}

} // namespace savedpurchase
