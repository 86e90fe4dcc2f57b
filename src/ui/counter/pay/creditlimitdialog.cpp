/*
 * Builds the refusal shown over the Pay dialog as one column of title, reason, optional figures
 * and the red button. Everything happens in the constructor, and `figures` is read there and not
 * kept, so a pointer to a local is enough. The button only emits backPressed; as reject() is
 * empty, whoever opens the dialog must connect that signal to something that closes it, such as
 * accept().
 */
#include "ui/counter/pay/creditlimitdialog.h"

#include "base/money.h"
#include "base/texts/s.h"
#include "domain/sales/creditsale.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CreditLimitDialog::CreditLimitDialog(QWidget* parent, const sales::CeilingFigures* figures, int places)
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

    auto* column = new QVBoxLayout(this);
    column->addWidget(title);
    column->addWidget(text);
    if (figures) {
        // All three amounts go into one arg() call in the order debt, ceiling, debt after the
        // sale, so a translation may move the markers but not renumber them.
        auto* said = new QLabel(S::creditCeilingFigures().arg(money::moneyText(places, figures->owed),
                                                              money::moneyText(places, figures->ceiling),
                                                              money::moneyText(places, figures->after)),
                                this);
        said->setObjectName(QStringLiteral("figures"));
        said->setWordWrap(true);
        said->setAlignment(Qt::AlignCenter);
        QFont plain = bold;
        plain.setPointSize(14);
        said->setFont(plain);
        column->addWidget(said);
    }

    auto* back = new QPushButton(S::backToPayment(), this);
    back->setObjectName(QStringLiteral("back"));
    // Buttons in a QDialog are auto-default, so without this an Enter still meant for the payment
    // would press it.
    back->setAutoDefault(false);
    QFont big = bold;
    big.setPointSize(28);
    back->setFont(big);
    back->setStyleSheet(QStringLiteral("QPushButton { color: red; }"));
    column->addWidget(back);
    connect(back, &QPushButton::clicked, this, &CreditLimitDialog::backPressed);
}
