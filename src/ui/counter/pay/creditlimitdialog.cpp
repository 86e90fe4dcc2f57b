#include "ui/counter/pay/creditlimitdialog.h"

#include "base/texts/s.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CreditLimitDialog::CreditLimitDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("creditLimitDialog"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);

    QFont bold = font();
    bold.setPointSize(18);
    bold.setBold(true);
    auto* title = new QLabel(S::Theterminvoiceannotbesaved(), this);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(S::Theclienthasexceededhim(), this);
    text->setObjectName(QStringLiteral("text"));
    text->setFont(bold);
    text->setAlignment(Qt::AlignCenter);

    auto* exit = new QPushButton(S::Exit(), this);
    exit->setObjectName(QStringLiteral("exit"));
    exit->setAutoDefault(false);
    QFont big = bold;
    big.setPointSize(48);
    exit->setFont(big);
    exit->setStyleSheet(QStringLiteral("QPushButton { color: red; }"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(title);
    column->addWidget(text);
    column->addWidget(exit);
    connect(exit, &QPushButton::clicked, this, &CreditLimitDialog::exitPressed);
}
