/*
 * Finds out which party a typed name stands for when several share it. askWhenShared looks the
 * name up and, for two rows or more, passes them to ask, which builds the dialog, shows it and
 * returns at once. The answer comes later through the chosen callback, so a caller that gets true
 * has to stop there and go on from the callback.
 */
#include "ui/parties/samenamechoice.h"

#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/parties/checkoutparty.h"

#include <QDebug>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace samenamechoice {

bool askWhenShared(QWidget* parent, SqlDb& db, parties::Party party, const QString& typedName,
                   std::function<void(const Row&)> chosen)
{
    // Trimming serves this test only; the lookup below gets the name as it was typed.
    if (typedName.trimmed().isEmpty())
        return false;
    auto named = parties::sameNamed(db, party, typedName);
    if (!named) {
        // The posting asks the file again and refuses a shared name itself.
        qWarning().noquote() << "same name:" << named.failure().detail;
        return false;
    }
    if (named.value().size() < 2)
        return false;
    ask(parent, party, named.value(), std::move(chosen));
    return true;
}

QDialog* ask(QWidget* parent, parties::Party party, const Rows& parties, std::function<void(const Row&)> chosen)
{
    // CustomizeWindowHint drops the default title bar buttons, leaving a bare title; the question
    // is left with Cancel or Escape.
    auto* dialog = new QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setObjectName(QStringLiteral("sameNameChoice"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);

    auto* question = new QLabel(party == parties::Party::Client ? S::whichClientIsMeant() : S::whichSupplierIsMeant(),
                                dialog);
    question->setObjectName(QStringLiteral("question"));
    question->setWordWrap(true);
    QFont f = question->font();
    f.setPointSize(14);
    f.setBold(true);
    question->setFont(f);

    auto* list = new QListWidget(dialog);
    list->setObjectName(QStringLiteral("parties"));
    for (const Row& p : parties) {
        // The name is filled in last, so a percent marker inside it is not replaced. Party 12
        // named Ali with phone 555 reads "12  Ali  |  555  |  " and then the balance; a blank
        // phone leaves its part out, separator included.
        QStringList parts{
            QStringLiteral("%1  %2").arg(p.integer(QStringLiteral("id"))).arg(p.text(QStringLiteral("name")))};
        if (!p.text(QStringLiteral("phone")).trimmed().isEmpty())
            parts << p.text(QStringLiteral("phone"));
        parts << formatdrhm::textformat(pos::decimalplaces, money::safeDouble(p.value(QStringLiteral("balance")), 0));
        list->addItem(parts.join(QStringLiteral("  |  ")));
    }
    // One row is current from the start and the list gets the focus below, so the keyboard can
    // answer at once.
    list->setCurrentRow(0);
    list->setMinimumWidth(360);

    auto* pick = new QPushButton(S::thisOne(), dialog);
    pick->setObjectName(QStringLiteral("pick"));
    pick->setDefault(true);
    pick->setMinimumHeight(40);
    auto* cancel = new QPushButton(S::Cancel(), dialog);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);
    cancel->setMinimumHeight(40);

    // ask returns before the question is answered, when the rows read in askWhenShared are already
    // gone. The lambda therefore holds its own copies of the rows and the callback.
    const auto take = [dialog, list, parties, chosen] {
        const int row = list->currentRow();
        // List rows were added in the order of parties, so row 1 is parties.at(1). With no current
        // row currentRow() is -1 and the dialog stays open.
        if (row < 0 || row >= parties.size())
            return;
        const Row picked = parties.at(row);
        // The question closes before the callback runs, so whatever that opens does not compete
        // with a modal dialog. Deletion on close is deferred to the event loop, which keeps the
        // captures valid for the call.
        dialog->accept();
        if (chosen)
            chosen(picked);
    };
    QObject::connect(pick, &QPushButton::clicked, dialog, take);
    QObject::connect(list, &QListWidget::itemActivated, dialog, take);
    // Rejecting does not call chosen, so the caller is not told that the question was left.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pick);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(question);
    layout->addWidget(list);
    layout->addLayout(buttons);
    // open() does not block as exec() would; control goes straight back to the caller.
    dialog->open();
    list->setFocus();
    return dialog;
}

} // namespace samenamechoice
