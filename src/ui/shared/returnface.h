#pragma once

#include "ui/returns/returnlook.h"
#include "ui/shared/overlaydialog.h"

#include <QString>

#include <functional>

class BarcodeAwareTextField;
class BarcodeScannerService;
class QLabel;
class QPushButton;
class QVBoxLayout;

// What the return dialogs of both sides share around their rows: the
// return date with its calendar, the note field, the foot with its red
// line, Save and Cancel, and their buttons off while a press of Save posts.
// A tap outside does not close it; Escape does unless `escapeKeepsOpen`.
class ReturnFace : public OverlayDialog {
    Q_OBJECT
public:
    // Save's action.
    virtual void save() = 0;
    void reject() override;

protected:
    ReturnFace(QWidget* context, BarcodeScannerService* reader, const QString& objectName, bool escapeKeepsOpen);

    virtual bool saving() const = 0;
    // The form's return date, which the calendar changes.
    virtual QString& date() = 0;
    virtual void showState() = 0;

    // The date button; the calendar's Cancel puts today back, or with
    // `cancelKeeps` only closes.
    QPushButton* addDate(bool cancelKeeps);
    BarcodeAwareTextField* addNote(std::function<void(const QString&)> edited);
    void addFooter(QVBoxLayout* column, const QString& saveText);
    // The date shown, the buttons off while it posts.
    void showFoot();
    // One press of Save, one posting (returnlook::postOnce with the
    // form's `running`); posted, the dialog closes.
    template <typename Posted>
    std::optional<Posted> postOnce(bool& running, const char* what, const std::function<Result<Posted>()>& post,
                                   const std::function<bool(const Failure&)>& handled = {})
    {
        std::optional<Posted> done =
            returnlook::postOnce<Posted>(running, this, m_error, [this](bool) { showState(); }, what, post, handled);
        if (done)
            accept();
        return done;
    }
    void mousePressEvent(QMouseEvent* event) override;

    QWidget* m_context = nullptr;
    BarcodeScannerService* m_reader = nullptr;
    QPushButton* m_date = nullptr;
    BarcodeAwareTextField* m_note = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
