/*
 * Builds a modal dialog from a title, coloured lines and two actions, then runs the caller's work
 * when the accept button is pressed. The constructor lays everything out with the icon, failure
 * line and progress bar hidden, and the setters adjust the band, content and work before the
 * dialog is opened. accept() drives the rest: it switches the buttons through showSaving(), runs
 * the work in the same thread, and either closes or shows the failure text. m_saving and m_done
 * are the state that decides whether a press counts.
 */
#include "ui/cashbox/actiondialog.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString buttonStyle(const QColor& color)
{
    // A single arg() fills both %1 places, so text and border share the colour, for example
    // #c62828 for QColor(0xc6, 0x28, 0x28).
    return QStringLiteral("QPushButton { color: %1; font-weight: bold; padding: 8px 22px; border: 1px solid %1;"
                          " border-radius: 8px; background: white; }"
                          " QPushButton:disabled { color: #bdbdbd; border-color: #e0e0e0; }")
        .arg(color.name());
}

} // namespace

ActionDialog::ActionDialog(QWidget* parent, const QString& title, const QList<Line>& lines,
                           const Action& rejectAction, const Action& acceptAction)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // The dialog frees itself after closing, so callers create it with new and must not keep the
    // pointer past that.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(title);
    setMinimumWidth(380);

    m_band = new QWidget(this);
    m_band->setObjectName(QStringLiteral("titleBand"));
    m_band->setAutoFillBackground(true);
    auto* bandRow = new QHBoxLayout(m_band);
    m_icon = new QLabel(m_band);
    m_icon->hide();
    bandRow->addWidget(m_icon);
    auto* titleLabel = new QLabel(title, m_band);
    titleLabel->setObjectName(QStringLiteral("dialogTitle"));
    QFont big = titleLabel->font();
    big.setPointSize(15);
    big.setBold(true);
    titleLabel->setFont(big);
    bandRow->addWidget(titleLabel, 1);

    auto* column = new QVBoxLayout(this);
    m_column = column;
    column->addWidget(m_band);
    for (const Line& line : lines) {
        auto* label = new QLabel(line.text, this);
        label->setObjectName(QStringLiteral("dialogLine"));
        label->setWordWrap(true);
        QFont f = label->font();
        f.setPointSize(13);
        label->setFont(f);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(line.color.name()));
        column->addWidget(label);
    }
    m_failure = new QLabel(this);
    m_failure->setObjectName(QStringLiteral("dialogFailure"));
    m_failure->setWordWrap(true);
    m_failure->setStyleSheet(QStringLiteral("color: #c62828;"));
    m_failure->hide();
    column->addWidget(m_failure);

    m_reject = new QPushButton(rejectAction.text, this);
    m_reject->setObjectName(QStringLiteral("rejectAction"));
    // Buttons in a QDialog are auto-default unless told otherwise; with this off on both, Enter
    // does not choose an action.
    m_reject->setAutoDefault(false);
    m_reject->setStyleSheet(buttonStyle(rejectAction.color));
    connect(m_reject, &QPushButton::clicked, this, &ActionDialog::reject);
    m_accept = new QPushButton(acceptAction.text, this);
    m_accept->setObjectName(QStringLiteral("acceptAction"));
    m_accept->setAutoDefault(false);
    m_accept->setStyleSheet(buttonStyle(acceptAction.color));
    connect(m_accept, &QPushButton::clicked, this, &ActionDialog::accept);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("savingIndicator"));
    // An equal minimum and maximum makes the bar a busy indicator, since the work reports no
    // percentage.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedSize(48, 14);
    m_progress->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_reject);
    buttons->addWidget(m_accept);
    buttons->addWidget(m_progress);
    column->addLayout(buttons);
}

void ActionDialog::setTitleBand(const QColor& band)
{
    QPalette pal = m_band->palette();
    pal.setColor(QPalette::Window, band);
    m_band->setPalette(pal);
}

void ActionDialog::setTitleIcon(const QPixmap& icon)
{
    m_icon->setPixmap(icon);
    m_icon->show();
}

void ActionDialog::addContent(QWidget* widget)
{
    widget->setParent(this);
    // Inserting at the failure line's place keeps added widgets below the text lines and in call
    // order. With two lines the failure line is at 3, so the first widget goes to 3 and the next
    // to 4.
    m_column->insertWidget(m_column->indexOf(m_failure), widget);
}

void ActionDialog::setWork(std::function<Status()> work)
{
    m_work = std::move(work);
}

void ActionDialog::accept()
{
    // One press, one save: nothing while saving, nothing once closed.
    if (m_saving || m_done)
        return;
    if (m_work) {
        m_saving = true;
        showSaving();
        // The work blocks the event loop, so the progress bar has to be painted now; an ordinary
        // update would wait until the work had ended.
        repaint();
        const Status done = m_work();
        m_saving = false;
        showSaving();
        if (!done.ok()) {
            qWarning().noquote() << "cash box:" << done.failure().detail;
            m_failure->setText(done.failure().userText());
            m_failure->show();
            return;
        }
    }
    // Set before closing because deletion is deferred: a second press that still arrives finds
    // m_done and does not run the work again.
    m_done = true;
    QDialog::accept();
}

void ActionDialog::reject()
{
    // A save under way ends the dialog itself.
    if (m_saving)
        return;
    QDialog::reject();
}

void ActionDialog::showSaving()
{
    m_accept->setVisible(!m_saving);
    m_progress->setVisible(m_saving);
    m_accept->setEnabled(!m_saving);
    m_reject->setEnabled(!m_saving);
}
