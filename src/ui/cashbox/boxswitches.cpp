/*
 * Shows three settings of SwitchProvider as labelled switches and asks before turning one. A row
 * number from 0 to 2 ties the pieces together: the helpers below turn it into a value, a setter, a
 * label and a question. A tap leads to ask(), whose dialog stores the opposite value, and the
 * provider's changed signal brings the result back through showValues().
 */
#include "ui/cashbox/boxswitches.h"

#include "base/texts/s.h"
#include "ui/cashbox/actiondialog.h"
#include "ui/shell/switchprovider.h"
#include "ui/widgets/customswitch.h"
#include "ui/widgets/snackbar.h"

#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>

namespace {

const QColor red(0xc6, 0x28, 0x28);
const QColor green(0x2e, 0x7d, 0x32);
const QColor amber(0xff, 0xe0, 0x82);

// The row numbers here, in store(), labelOf() and questionOf() must agree, or a switch would ask
// about one setting and turn another.
bool valueOf(int row)
{
    const SwitchProvider& p = SwitchProvider::instance();
    return row == 0 ? p.isOn() : row == 1 ? p.isOn1() : p.isOn2();
}

Status store(int row, bool value)
{
    SwitchProvider& p = SwitchProvider::instance();
    return row == 0 ? p.toggleSwitch(value) : row == 1 ? p.toggleSwitch1(value) : p.toggleSwitch2(value);
}

QString labelOf(int row)
{
    return row == 0 ? S::Box1() : row == 1 ? S::Box03() : S::Box06();
}

// The question asked before a switch turns, by its value now.
QString questionOf(int row, bool on)
{
    // Each row has one question for turning off and one for turning on: row 1 asks Box04 while it
    // is on and Box05 while it is off.
    switch (row) {
    case 0:
        return on ? S::Box01() : S::Box02();
    case 1:
        return on ? S::Box04() : S::Box05();
    default:
        return on ? S::Box07() : S::Box08();
    }
}

} // namespace

BoxSwitches::BoxSwitches(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("boxSwitches"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int row = 0; row < 3; ++row) {
        m_labels[row] = new QLabel(this);
        m_labels[row]->setWordWrap(true);
        QFont f = m_labels[row]->font();
        f.setPointSize(12);
        m_labels[row]->setFont(f);
        // The value handed over by the switch is ignored; ask() reads the current one from the
        // provider.
        m_switches[row] = new CustomSwitch(valueOf(row), [this, row](bool) { ask(row); }, this);
        m_switches[row]->setObjectName(QStringLiteral("boxSwitch%1").arg(row));
        grid->addWidget(m_labels[row], row, 0);
        grid->addWidget(m_switches[row], row, 1);
    }
    grid->setColumnStretch(0, 1);
    // Listening to the provider keeps the switches right when a value is changed from elsewhere
    // too.
    connect(&SwitchProvider::instance(), &SwitchProvider::changed, this, &BoxSwitches::showValues);
    retranslate();
}

// The value is read once and kept for the dialog, so saving stores the opposite of what the
// question was about: asked while on, it stores off.
void BoxSwitches::ask(int row)
{
    const bool on = valueOf(row);
    auto* dialog = new ActionDialog(this, S::alert(), {{questionOf(row, on)}}, {S::Cancel(), red}, {S::save(), green});
    dialog->setObjectName(QStringLiteral("switchConfirmation"));
    dialog->setTitleBand(amber);
    dialog->setWork([this, row, on] {
        const Status stored = store(row, !on);
        if (!stored) {
            // The switch holds for this run; the next start reads the old value.
            qWarning().noquote() << "cash box switch:" << stored.failure().detail;
            snackbar::showError(this, stored.failure().userText());
        }
        // Success is returned even when storing failed, so the dialog closes and the message
        // appears in the snackbar, not inside the dialog.
        return Status();
    });
    dialog->open();
}

void BoxSwitches::showValues()
{
    for (int row = 0; row < 3; ++row)
        m_switches[row]->setValue(valueOf(row));
}

void BoxSwitches::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Only the labels need renewing, as the questions are fetched anew for each dialog.
void BoxSwitches::retranslate()
{
    for (int row = 0; row < 3; ++row)
        m_labels[row]->setText(labelOf(row));
}
