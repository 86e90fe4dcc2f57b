#pragma once

#include "domain/returns/returnundo.h"
#include "ui/widgets/overlaydialog.h"

class CustomSwitch;
class QLabel;
class QPushButton;
class SqlDb;

// The confirmation of undoing a return: its number, and a switch that shows
// whether the money comes back into the cashier (the way the return paid it
// out decides; the switch only shows it). Its action undoes the return;
// while that runs its buttons are off, and a failure is shown in it with
// nothing written. Cancel or a tap outside close it and change nothing.
class UndoReturnDialog : public OverlayDialog {
    Q_OBJECT
public:
    // `note`: the reason of the journal row, the counter's note text.
    UndoReturnDialog(QWidget* context, SqlDb& db, returns::LiveReturn found, QString note);

    void undo();
    void reject() override;

Q_SIGNALS:
    // The return was undone; the dialog has closed.
    void undone(const returns::UndoDone& done);

private:
    SqlDb& m_db;
    returns::LiveReturn m_return;
    QString m_note;
    bool m_running = false;

    QLabel* m_error = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_cancel = nullptr;
};
