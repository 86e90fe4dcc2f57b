/*
 * Asks for confirmation before one return is undone, then runs the undo and announces its result.
 * The constructor keeps the return and the note, and takes the error label and both buttons from
 * the shared footer. undo() hands these to returnlook::postOnce together with m_running, and
 * reject() reads the same flag to refuse closing in the middle of the work.
 */
#include "ui/returns/undoreturndialog.h"

#include "base/moment.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "ui/returns/returnlook.h"
#include "ui/widgets/customswitch.h"

#include <QDateTime>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The database is held by reference and must outlive the dialog. The return and the note are moved
// into members, so the body reads m_return and no longer `found`.
UndoReturnDialog::UndoReturnDialog(QWidget* context, SqlDb& db, returns::LiveReturn found, QString note)
    : OverlayDialog(context, 60)
    , m_db(db)
    , m_return(std::move(found))
    , m_note(std::move(note))
{
    setObjectName(QStringLiteral("undoReturnDialog"));
    const QSize window = returnlook::windowOf(context);
    panel()->setMinimumWidth(qMax(360, int(window.width() * 0.26)));
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(20, 16, 20, 12);
    column->setSpacing(14);

    auto* title = new QLabel(S::CancelReturnInvoice() + QStringLiteral("  ") + QString::number(m_return.frId), panel());
    title->setObjectName(QStringLiteral("undoTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 18px; font-weight: bold; }"));
    column->addWidget(title);

    auto* switchRow = new QHBoxLayout;
    switchRow->addStretch(1);
    auto* caption = new QLabel(S::RefundToCashbox(), panel());
    caption->setStyleSheet(QStringLiteral("QLabel { font-size: 16px; }"));
    switchRow->addWidget(caption);
    // Display only: the callback is empty, and without focus or a hand cursor the switch does not
    // present itself as a control.
    auto* shown = new CustomSwitch(m_return.way == returns::RefundMode::CashBox, [](bool) {}, panel());
    shown->setObjectName(QStringLiteral("refundToCashbox"));
    shown->setFocusPolicy(Qt::NoFocus);
    shown->setCursor(Qt::ArrowCursor);
    switchRow->addWidget(shown);
    switchRow->addStretch(1);
    column->addLayout(switchRow);

    const returnlook::Footer footer = returnlook::addFooter(column, panel(), S::Canceltheinvoice(),
                                                            QStringLiteral("undoReturn"), QColor(0xc6, 0x28, 0x28));
    m_error = footer.error;
    m_undo = footer.action;
    m_cancel = footer.cancel;
    connect(m_undo, &QPushButton::clicked, this, &UndoReturnDialog::undo);
    connect(m_cancel, &QPushButton::clicked, this, &UndoReturnDialog::reject);
    // A key pressed right after opening lands on cancel, not on the action that changes data.
    m_cancel->setFocus();
}

void UndoReturnDialog::undo()
{
    const auto done = returnlook::postOnce<returns::UndoDone>(
        m_running, this, m_error,
        [this](bool busy) {
            m_undo->setEnabled(!busy);
            m_cancel->setEnabled(!busy);
        },
        "undo return:",
        [this] {
            // The clock is read once for both texts. Two reads around midnight could pair the old
            // day's date with a time such as 00:00 of the new day.
            const QDateTime now = moment::now();
            return returns::undoReturn(
                m_db, {m_return.factId, m_return.frId, moment::dateText(now), moment::timeText(now), m_note,
                       pos::decimalplaces});
        });
    // An empty result emits nothing, so listeners hear only of an undo that returned its data.
    if (done)
        Q_EMIT undone(*done);
}

void UndoReturnDialog::reject()
{
    // Disabling the cancel button is not enough, because QDialog also sends the Escape key here.
    if (m_running)
        return;
    OverlayDialog::reject();
}
