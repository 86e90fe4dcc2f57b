/*
 * Builds a reminder message for one client's debt, lets the user edit it and hands it to a
 * messaging app. The constructor lays out the fields, reads the currency name from the settings
 * and only then composes the message from name, debt and currency. Both app buttons end in send(),
 * which differs only in the app it is given; the back button rejects the dialog and never gets
 * there. The fields hold the only copy of the phone and message, so send() takes whatever they
 * contain at that moment.
 */
#include "ui/clients/belvoqposdialog.h"

#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/settings/shopsettings.h"
#include "platform/urllauncher.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/valuefield.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString captionStyle = QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; color: #455a64; }");
const QString fieldStyle = QStringLiteral("border: 1px solid #b0bec5; border-radius: 8px; padding: 6px;"
                                          " font-size: 13pt; background: white;");

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(captionStyle);
    return label;
}

QToolButton* roundButton(QWidget* parent, const QString& objectName, const QPixmap& face, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setIcon(face);
    b->setIconSize(face.size());
    b->setAutoRaise(true);
    b->setToolTip(tip);
    // A tool button takes focus by Tab alone by default; this lets a click focus it too.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// The currency name of the settings row, empty when it holds none.
QString currencyName()
{
    SqlDb db;
    auto shop = settings::load(db);
    if (!shop) {
        qWarning().noquote() << "debt reminder: settings:" << shop.failure().detail;
        // Unreadable settings do not stop the reminder: it opens with an empty currency name.
        return {};
    }
    return shop.value().omla;
}

} // namespace

BelvoqPosDialog::BelvoqPosDialog(QWidget* context, const QString& clientName, const QString& phone, double debt)
    : OverlayDialog(context, 110)
{
    setObjectName(QStringLiteral("belvoqPosDialog"));
    panel()->setFixedWidth(550);

    auto* heading = new QLabel(QStringLiteral("BelvoqPOS"), panel());
    heading->setAlignment(Qt::AlignCenter);
    QFont big = heading->font();
    big.setPointSize(28);
    big.setBold(true);
    heading->setFont(big);

    m_name = new QLineEdit(panel());
    m_name->setObjectName(QStringLiteral("clientName"));
    m_name->setReadOnly(true);
    // Nothing can be typed here, so neither Tab nor a click stops on it.
    m_name->setFocusPolicy(Qt::NoFocus);
    m_phone = new QLineEdit(panel());
    m_phone->setObjectName(QStringLiteral("phone"));
    valuefield::keepLeftToRight(m_phone);
    m_message = new QPlainTextEdit(panel());
    m_message->setObjectName(QStringLiteral("message"));
    // Without this, Tab would insert a tab character and the keyboard could not move on from the
    // message to the buttons.
    m_message->setTabChangesFocus(true);
    // The preset message is Arabic whatever the language of the screens:
    // its lines read from the right, the amount before the currency.
    QTextOption direction = m_message->document()->defaultTextOption();
    direction.setTextDirection(Qt::RightToLeft);
    // In right-to-left text Qt mirrors a plain AlignRight to the left edge; AlignAbsolute keeps it
    // on the right.
    direction.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    // defaultTextOption() returned a copy, so the changes take effect only once it is set back.
    m_message->document()->setDefaultTextOption(direction);
    const int lineHeight = m_message->fontMetrics().lineSpacing();
    // Room for four lines plus 24 pixels for the surroundings: a line spacing of 20 gives a height
    // of 104.
    m_message->setFixedHeight(lineHeight * 4 + 24);
    // The class name becomes the selector, as in `QLineEdit { ... }`. Without a selector the
    // border and padding would also reach the child widgets of the field, such as the scroll bars
    // of the message.
    for (QWidget* field : std::initializer_list<QWidget*>{m_name, m_phone, m_message})
        field->setStyleSheet(QStringLiteral("%1 { %2 }").arg(QString::fromLatin1(field->metaObject()->className()),
                                                             fieldStyle));

    const QColor green(0x2E, 0x7D, 0x32);
    QToolButton* back = roundButton(panel(), QStringLiteral("back"),
                                    icons::pixmap(icons::Glyph::Back, 32, QColor(0x37, 0x47, 0x4f)), S::Cancel());
    QToolButton* business = roundButton(panel(), QStringLiteral("sendBusiness"),
                                        icons::badge(icons::Glyph::Chat, 52, green), S::reminderBusinessApp());
    QToolButton* standard = roundButton(panel(), QStringLiteral("sendStandard"),
                                        icons::badge(icons::Glyph::Phone, 52, green), S::reminderStandardApp());
    connect(back, &QToolButton::clicked, this, &QDialog::reject);
    connect(business, &QToolButton::clicked, this, [this] { send(clients::MessagingApp::Business); });
    connect(standard, &QToolButton::clicked, this, [this] { send(clients::MessagingApp::Standard); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addStretch(1);
    buttons->addWidget(business);
    buttons->addSpacing(16);
    buttons->addWidget(standard);

    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 18, 24, 18);
    column->setSpacing(8);
    column->addWidget(heading);
    column->addWidget(caption(S::clientName(), panel()));
    column->addWidget(m_name);
    column->addWidget(caption(S::clientPhone(), panel()));
    column->addWidget(m_phone);
    column->addWidget(caption(S::clientMessage(), panel()));
    column->addWidget(m_message);
    column->addSpacing(8);
    column->addLayout(buttons);

    // Filled once the settings row is read.
    m_message->setPlainText(clients::reminderMessage(clientName, debt, currencyName()));
    m_phone->setText(phone);
    m_name->setText(clientName);
    // The name refuses focus, so typing starts in the phone.
    m_phone->setFocus();
}

void BelvoqPosDialog::send(clients::MessagingApp app)
{
    // Both texts are copied before accept(), so the launch below needs nothing from the closed
    // dialog.
    const QString phone = m_phone->text();
    const QString message = m_message->toPlainText();
    accept();
    // The links for the app are handed over as one list; when the launch reports failure, the
    // dialog is already closed and only the log tells of it.
    if (!urllauncher::launchFirst(clients::reminderLinks(app, phone, message)))
        qWarning().noquote() << "debt reminder: Could not launch WhatsApp";
}
