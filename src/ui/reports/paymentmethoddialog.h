#pragma once

#include "base/result.h"
#include "domain/clients/clientcodes.h"
#include "ui/widgets/overlaydialog.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

class QPushButton;

// The payment-method dialog of the payment movement reports: a card with
// its title over "طريقة الدفع", one button per method (cash, card,
// cheque) and "إلغاء". A button writes the report of its method under a
// progress dialog: when it is written the progress dialog, then this one,
// close and the document opens; when it fails the red bar says so for four
// seconds and the dialog stays for another choice. A tap outside does not
// close it.
class PaymentMethodDialog : public OverlayDialog {
    Q_OBJECT
public:
    using Method = clients::codes::Method;
    // Writes the report of a method and gives the document's path.
    using Report = std::function<Result<QString>(Method method)>;

    PaymentMethodDialog(QWidget* context, const QString& title, Report report, int screenWidth);

    // The three method buttons, in their order (cash, card, cheque).
    const QList<QPushButton*>& methodButtons() const { return m_buttons; }

    // One method button: the whole card runs `action`; 70 high, on the
    // gradient of its two colours, the icon in a 48 by 48 box, the label in
    // bold white, an arrow at the reading end.
    static QPushButton* paymentMethodButton(const QColor& accent, const QColor& from, const QColor& to,
                                            const QPixmap& icon, std::function<void()> action, const QString& label,
                                            QWidget* parent);

private:
    void runReport(Method method);

    Report m_report;
    QList<QPushButton*> m_buttons;
    bool m_running = false;
};
