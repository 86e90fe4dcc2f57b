#pragma once

#include "ui/returns/returnlook.h"
#include "ui/widgets/overlaydialog.h"

#include <QString>

#include <functional>

class QLabel;
class QPushButton;

// How a side's confirmation of an invoice's cancellation is worded and
// laid out.
struct CancelConfirmSide {
    QString objectName;          // "cancelInvoiceDialog", "purchaseCancelDialog"
    double widthShare = 0.32;    // the panel: at least 420, else this share of the window
    bool keepOpenOutside = false; // only its buttons close it
    QString titleObject;         // none when empty
    QString titleStyle;
    QString text;                // what the cancellation does
    QString textStyle;
    bool textFixedHeight = false; // the text keeps the height it needs at the panel's width
    bool okOnly = false;         // nothing to cancel: the text and OK
    QString saveText;
    QString errorObject;         // the footer's own names when empty
    QString closeObject;
    bool focusOnCancel = false;  // else on save
    std::function<void()> save;  // Save's action: the side's cancellation, with postOnce
};

// The confirmation of cancelling an invoice, of either side: a title, the
// text of what the cancellation takes back, and Save and Cancel (or OK
// alone). Save runs the side's cancellation; while it runs its buttons are
// off, and a failure is shown in it with nothing written.
class CancelConfirmFace : public OverlayDialog {
    Q_OBJECT
public:
    // Save's action.
    void save() { m_post(); }
    void reject() override;

protected:
    explicit CancelConfirmFace(QWidget* context)
        : OverlayDialog(context, 60)
    {
    }

    // The side's constructor calls it with its description.
    void start(const CancelConfirmSide& side);

    // One press of Save, one cancellation (returnlook::postOnce, the
    // buttons off while it runs); done, the dialog closes. Nothing with OK
    // alone.
    template <typename Posted>
    std::optional<Posted> postOnce(const char* what, const std::function<Result<Posted>()>& post,
                                   const std::function<bool(const Failure&)>& handled = {})
    {
        if (!m_save)
            return std::nullopt;
        return returnlook::postOnce<Posted>(m_running, this, m_error, [this](bool on) { busy(on); }, what, post,
                                            handled);
    }

private:
    void busy(bool on);

    std::function<void()> m_post;
    bool m_running = false;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
