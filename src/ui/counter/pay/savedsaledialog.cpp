/*
 * Lays out the confirmation of a saved invoice or quote and passes its two buttons on as signals.
 * The kind decides the object name, the upper half and whether the next-customer keys are
 * attached; the buttons are the same for both. Nothing here closes the dialog, and reject() is
 * empty, so the caller must close it in answer to exitPressed.
 */
#include "ui/counter/pay/savedsaledialog.h"

#include "base/texts/s.h"
#include "ui/scanning/nextcustomerkeys.h"
#include "ui/widgets/icons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

SavedSaleDialog::SavedSaleDialog(Kind kind, qint64 number, QWidget* parent, BarcodeScannerService* reader)
    : QDialog(parent)
    , m_kind(kind)
    , m_number(number)
{
    setObjectName(kind == Kind::Invoice ? QStringLiteral("savedInvoiceDialog") : QStringLiteral("savedQuoteDialog"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    auto* column = new QVBoxLayout(this);

    if (kind == Kind::Invoice) {
        auto* check = new QLabel(this);
        check->setAlignment(Qt::AlignCenter);
        check->setPixmap(icons::pixmap(icons::Glyph::Check, 48, QColor(0x2E, 0x7D, 0x32)));
        check->setStyleSheet(QStringLiteral("QLabel { border: 3px solid #2E7D32; border-radius: 36px; }"));
        // Half of 72 is the border radius of 36, which makes the frame a circle. Inside the 3 px
        // border 66 px remain, so the 48 px check has 9 px free on each side; change the sizes
        // together.
        check->setFixedSize(72, 72);
        column->addWidget(check, 0, Qt::AlignCenter);
        auto* message = new QLabel(S::Savedbill(), this);
        message->setAlignment(Qt::AlignCenter);
        column->addWidget(message);
        auto* numberBox = new QLabel(QStringLiteral("#") + QString::number(number), this);
        numberBox->setObjectName(QStringLiteral("number"));
        numberBox->setAlignment(Qt::AlignCenter);
        numberBox->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #90CAF9; border-radius: 8px; padding: 8px;"
                                                " font-size: 20px; font-weight: bold; }"));
        column->addWidget(numberBox);
    } else {
        // A quote has a single line with the number in front: number 12 gives " 12 ", the text and
        // a closing blank. It carries the object name "number" as the invoice's box does, though
        // its text is more than the number.
        auto* message = new QLabel(QStringLiteral(" ") + QString::number(number) + QStringLiteral(" ") + S::SavedDP()
                                       + QStringLiteral(" "),
                                   this);
        message->setObjectName(QStringLiteral("number"));
        message->setAlignment(Qt::AlignCenter);
        column->addWidget(message);
    }

    // The style's file icon stands in where the icon theme has no print icon.
    const QIcon printIcon = QIcon::fromTheme(QStringLiteral("document-print"),
                                             QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    auto* print = new QPushButton(printIcon, S::Print(), this);
    print->setObjectName(QStringLiteral("print"));
    // Neither button is auto-default, so Enter cannot start a print merely because that button has
    // the focus.
    print->setAutoDefault(false);
    auto* exit = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton), S::Exit(), this);
    exit->setObjectName(QStringLiteral("exit"));
    exit->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(exit);
    column->addLayout(buttons);

    connect(print, &QPushButton::clicked, this, &SavedSaleDialog::printPressed);
    connect(exit, &QPushButton::clicked, this, &SavedSaleDialog::exitPressed);
    // Comes last because it needs the finished exit button. A quote gets no such keys and leaves
    // `reader` unused.
    if (kind == Kind::Invoice)
        nextcustomerkeys::attach(this, exit, reader);
}
