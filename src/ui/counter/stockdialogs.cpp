/*
 * Builds the counter's four stock alerts and runs each with exec(), so a call returns only once
 * the cashier has dealt with the alert. The pack question alone hands an answer back; the other
 * three inform and return nothing, leaving the cart and the stock as they were.
 */
#include "ui/counter/stockdialogs.h"

#include "base/texts/s.h"
#include "ui/widgets/overlaydialog.h"

#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace stockdialogs {
namespace {

QFont bold(int points)
{
    QFont f;
    f.setPointSize(points);
    f.setBold(true);
    return f;
}

} // namespace

bool askPackOpening(QWidget* parent, const QString& text)
{
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("packQuestion"));
    box.setWindowTitle(S::alert());
    box.setText(text);
    box.setFont(bold(14));
    // Escape is tied to No, so dismissing the question counts as a refusal and the function
    // returns false.
    QPushButton* no = box.addButton(S::No(), QMessageBox::RejectRole);
    QPushButton* ok = box.addButton(S::OK(), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(no);
    box.exec();
    // The pressed button is compared by pointer because exec() gives no usable standard-button
    // value for buttons added with their own text.
    return box.clickedButton() == ok;
}

void showShortage(QWidget* parent)
{
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("shortageNotice"));
    box.setWindowTitle(S::alert());
    box.setText(S::LessQunt());
    box.setFont(bold(14));
    QPushButton* close = box.addButton(S::save(), QMessageBox::AcceptRole);
    // The single button is both default and escape button, so Enter and Escape end the notice
    // alike.
    box.setDefaultButton(close);
    box.setEscapeButton(close);
    box.exec();
}

void showStockAlert(QWidget* parent)
{
    OverlayDialog dialog(parent, 60);
    dialog.setObjectName(QStringLiteral("stockAlert"));
    // The content is laid out on the overlay's inner panel, not on the dialog itself.
    auto* column = new QVBoxLayout(dialog.panel());
    column->setContentsMargins(24, 16, 24, 24);
    auto* title = new QLabel(S::alert(), dialog.panel());
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel { color: #c62828; font-weight: bold; font-size: 16pt; }"));
    auto* text = new QLabel(S::counterMoreThanStock(), dialog.panel());
    text->setObjectName(QStringLiteral("stockAlertText"));
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("QLabel { font-size: 14pt; }"));
    column->addWidget(title);
    column->addWidget(text);
    dialog.exec();
}

void showBelowCost(QWidget* parent)
{
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("belowCost"));
    box.setWindowTitle(S::alert());
    box.setText(S::pricelesscost());
    box.setFont(bold(14));
    // Cancel only closes the notice: nothing is returned, so the caller cannot read a consent to
    // the low price from it.
    QPushButton* cancel = box.addButton(S::Cancel(), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
}

} // namespace stockdialogs
