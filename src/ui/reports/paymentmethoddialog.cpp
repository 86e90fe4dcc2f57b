/*
 * Asks for a payment method and runs the caller's report function for the one chosen. The
 * constructor builds the coloured band and a button for each method, and each button passes its
 * own method to runReport. That runs the function under a loading dialog, with m_running set
 * meanwhile, and then either stays open with an error message or closes and opens the document.
 * The function may fail by its result or by throwing FailureError, and both are handled alike.
 */
#include "ui/reports/paymentmethoddialog.h"

#include "base/texts/s.h"
#include "ui/shell/loadingdialogmanager.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/openwritten.h"
#include "ui/widgets/snackbar.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// Icon, label and arrow are child labels in a layout, so the button has no text of its own; the
// accessible name gives screen readers the label instead. The children let the mouse through, so a
// click on any of them presses the button.
QPushButton* PaymentMethodDialog::paymentMethodButton(const QColor& accent, const QColor& from, const QColor& to,
                                                      const QPixmap& icon, std::function<void()> action,
                                                      const QString& label, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setFixedHeight(70);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setAccessibleName(label);
    button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 12px;"
                                         " background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %2, stop:1 %3); }"
                                         "QPushButton:hover { border: 2px solid white; }")
                              .arg(accent.name(), from.name(), to.name()));
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(16);
    auto* box = new QLabel(button);
    box->setFixedSize(48, 48);
    box->setAlignment(Qt::AlignCenter);
    box->setPixmap(icon);
    box->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 0.2); border-radius: 12px;"));
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(box);
    auto* text = new QLabel(label, button);
    text->setObjectName(QStringLiteral("paymentMethodLabel"));
    text->setStyleSheet(QStringLiteral("color: white; font-size: 18pt; font-weight: 700; background: transparent;"));
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(text, 1);
    auto* arrow = new QLabel(button);
    // Forward is toward the reading end: to the left in a right-to-left window.
    const QPixmap forward = icons::pixmap(icons::Glyph::Forward, 20, Qt::white);
    // The direction is read once, when the button is made, so the arrow does not turn if the
    // application's direction changes while the button exists.
    arrow->setPixmap(QGuiApplication::layoutDirection() == Qt::RightToLeft
                         ? QPixmap::fromImage(forward.toImage().mirrored(true, false))
                         : forward);
    arrow->setStyleSheet(QStringLiteral("background: transparent;"));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(arrow);
    // The connection owns the action, so it lives as long as the button does. Callers must pass a
    // callable one: calling an empty std::function throws.
    QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] { action(); });
    return button;
}

PaymentMethodDialog::PaymentMethodDialog(QWidget* context, const QString& title, Report report, int screenWidth)
    : OverlayDialog(context, 120)
    , m_report(std::move(report))
{
    setObjectName(QStringLiteral("paymentMethodDialog"));
    keepOpenOutside();
    // 35 percent of the screen width in whole pixels, held between 350 and 450: a width of 1200
    // gives 420, while 1920 gives 672 and is cut to 450.
    panel()->setFixedWidth(std::clamp(screenWidth * 35 / 100, 350, 450));
    panel()->setStyleSheet(QStringLiteral("QFrame#overlayPanel { background: white; border: none; border-radius: 16px; }"));
    auto* shadow = new QGraphicsDropShadowEffect(panel());
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(0, 0, 0, 60));
    panel()->setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* band = new QFrame(panel());
    band->setObjectName(QStringLiteral("paymentMethodBand"));
    // The upper corners repeat the panel's radius of 16; a square band would paint over the
    // panel's rounded corners.
    band->setStyleSheet(QStringLiteral("QFrame#paymentMethodBand { background: #2B5CE6; border-top-left-radius: 16px;"
                                       " border-top-right-radius: 16px; }"));
    auto* head = new QHBoxLayout(band);
    head->setContentsMargins(20, 20, 20, 20);
    head->setSpacing(12);
    auto* icon = new QLabel(band);
    icon->setPixmap(icons::pixmap(icons::Glyph::Card, 28, Qt::white));
    head->addWidget(icon);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto* heading = new QLabel(title, band);
    heading->setObjectName(QStringLiteral("paymentMethodTitle"));
    heading->setWordWrap(true);
    heading->setStyleSheet(QStringLiteral("color: white; font-size: 18pt; font-weight: 700; background: transparent;"));
    titles->addWidget(heading);
    auto* subtitle = new QLabel(S::Paymentmethod(), band);
    subtitle->setStyleSheet(QStringLiteral("color: white; font-size: 14pt; background: transparent;"));
    titles->addWidget(subtitle);
    head->addLayout(titles, 1);
    auto* close = new QToolButton(band);
    close->setObjectName(QStringLiteral("paymentMethodClose"));
    close->setIcon(QIcon(icons::pixmap(icons::Glyph::Close, 22, Qt::white)));
    close->setIconSize(QSize(22, 22));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 6px; }"));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    head->addWidget(close, 0, Qt::AlignTop);
    column->addWidget(band);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(16);
    auto* caption = new QLabel(S::reports_choosePaymentMethod(), panel());
    caption->setStyleSheet(QStringLiteral("color: #4B5563; font-size: 14pt;"));
    body->addWidget(caption);

    struct Look {
        Method method;
        QString label;
        icons::Glyph glyph;
        QColor accent, from, to;
    };
    // The order here is the order on screen and in methodButtons(), so moving a row changes what
    // callers find at each index. QColor takes these six-digit values as opaque, since this
    // constructor ignores the alpha part.
    const QList<Look> looks{
        {Method::Cash, S::Cash(), icons::Glyph::Banknote, QColor(0x10B981), QColor(0x34D399), QColor(0x059669)},
        {Method::Card, S::Card(), icons::Glyph::Card, QColor(0x3B82F6), QColor(0x60A5FA), QColor(0x2563EB)},
        {Method::Cheque, S::Check(), icons::Glyph::Receipt, QColor(0x8B5CF6), QColor(0xA78BFA), QColor(0x7C3AED)},
    };
    for (const Look& l : looks) {
        // The method is copied into the lambda, because the loop's variable is gone by the time a
        // button is pressed.
        QPushButton* b = paymentMethodButton(l.accent, l.from, l.to, icons::pixmap(l.glyph, 28, Qt::white),
                                             [this, m = l.method] { runReport(m); }, l.label, panel());
        m_buttons.append(b);
        body->addWidget(b);
    }
    auto* cancel = new QPushButton(S::Cancel(), panel());
    cancel->setObjectName(QStringLiteral("paymentMethodCancel"));
    cancel->setAutoDefault(false);
    cancel->setMinimumHeight(44);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #9CA3AF; border-radius: 10px;"
                                         " background: white; color: #374151; font-size: 14pt; }"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    body->addWidget(cancel);
    column->addLayout(body);
}

// Runs one report from start to end. The order matters: mark the run, write the report, make sure
// the dialog still exists, free the buttons, and only then report a failure or close and open.
void PaymentMethodDialog::runReport(Method method)
{
    // The progress dialog is modal: a second press cannot reach a button,
    // but a queued one is refused here all the same.
    if (m_running)
        return;
    m_running = true;
    // The dialog may be destroyed while the report runs. The guard is null in that case, and no
    // member may be touched afterwards, which is why it is tested before m_running is cleared.
    QPointer<PaymentMethodDialog> self(this);
    QWidget* context = parentWidget();
    const Result<QString> written = LoadingDialogManager::runWithLoadingDialog(
        this,
        [&]() -> Result<QString> {
            // Turns a thrown FailureError into a failed result, so that one test below covers both
            // ways of failing. Other exceptions pass through.
            try {
                return m_report(method);
            } catch (const FailureError& e) {
                return e.failure();
            }
        },
        S::reports_makingReport());
    if (!self)
        return;
    // Cleared before the result is looked at, so that after a failure the buttons accept another
    // choice.
    m_running = false;
    if (!written) {
        snackbar::show(this, S::reports_reportFailed(), QColor(0xD32F2F), 4000);
        return;
    }
    // This dialog closes first, so the document does not open beneath it. The parent then serves
    // as the context for opening, or this dialog if it has no parent.
    accept();
    openwritten::open(context ? context : this, written, QStringLiteral("payment movement by method"));
}
