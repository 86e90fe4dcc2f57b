#pragma once

#include "ui/returns/returnlook.h"
#include "ui/widgets/overlaydialog.h"

#include <QString>

#include <functional>

class BarcodeAwareTextField;
class BarcodeScannerService;
class CustomSwitch;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The side's form as a return dialog reads and changes it (the side keeps
// the form; these point into it), and how the dialog is named and closes.
struct ReturnSide {
    QString objectName;
    bool escapeKeepsOpen = false;
    QString* date = nullptr;   // the return date, which the calendar changes
    bool* saving = nullptr;    // set while a press of Save posts
    QString* note = nullptr;   // what the note field types
    bool* switchOn = nullptr;  // the switch that gives the money back through the cash box
    std::function<void(bool)> switchTapped; // none: a tap sets `switchOn`
    std::function<void()> save; // Save's action: the side's posting, with postOnce
    QString switchText;        // what the switch does with the money
    QString switchName;

    void bind(QString& formDate, bool& formSaving, QString& formNote, bool& formSwitch)
    {
        date = &formDate;
        saving = &formSaving;
        note = &formNote;
        switchOn = &formSwitch;
    }
};

// What the return dialogs of both sides share around their rows: the
// return date with its calendar, the note field, the switch, the foot with
// its red line, Save and Cancel, and their buttons off while a press of
// Save posts. A tap outside does not close it; Escape does unless
// `escapeKeepsOpen`.
class ReturnFace : public OverlayDialog {
    Q_OBJECT
public:
    // Save's action.
    void save() { m_form->save(); }
    void reject() override;

protected:
    ReturnFace(QWidget* context, BarcodeScannerService* reader);

    // The face's start: its side's form, which lives as long as the dialog.
    void hold(const ReturnSide& form);
    virtual void showState() = 0;

    // The date button; the calendar's Cancel puts today back, or with
    // `cancelKeeps` only closes.
    QPushButton* addDate(bool cancelKeeps);
    BarcodeAwareTextField* addNote();
    // The switch; with `tapHidesError` a tap hides the red line.
    CustomSwitch* addSwitch(bool tapHidesError);
    void addFooter(QVBoxLayout* column, const QString& saveText);
    // The switch and the date shown, the buttons off while it posts.
    void showFoot();
    // One press of Save, one posting (returnlook::postOnce with the
    // form's `saving`); posted, the dialog closes.
    template <typename Posted>
    std::optional<Posted> postOnce(const char* what, const std::function<Result<Posted>()>& post,
                                   const std::function<bool(const Failure&)>& handled = {})
    {
        return returnlook::postOnce<Posted>(*m_form->saving, this, m_error, [this](bool) { showState(); }, what, post,
                                            handled);
    }
    void mousePressEvent(QMouseEvent* event) override;

    QWidget* m_context = nullptr;
    BarcodeScannerService* m_reader = nullptr;
    const ReturnSide* m_form = nullptr;
    QPushButton* m_date = nullptr;
    BarcodeAwareTextField* m_note = nullptr;
    CustomSwitch* m_switch = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
