#pragma once

#include "domain/clients/debtreminder.h"
#include "ui/widgets/overlaydialog.h"

class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// The debt reminder of one client: the client's name, the phone to send
// to and the message, both editable, filled once the currency name of the
// settings row is read. The back arrow closes it and sends nothing; each of
// the two app buttons closes it and hands the phone and the message, as
// they stand at the press, to the messaging app (the business app first,
// or the standard one), the web chat page when the app cannot be opened.
class BelvoqPosDialog : public OverlayDialog {
    Q_OBJECT
public:
    // `debt`: what the client owes, already cut to the shop's decimals.
    BelvoqPosDialog(QWidget* context, const QString& clientName, const QString& phone, double debt);

    QLineEdit* nameField() const { return m_name; }
    QLineEdit* phoneField() const { return m_phone; }
    QPlainTextEdit* messageField() const { return m_message; }

    // The dialog closes, then the message goes through `app`.
    void send(clients::MessagingApp app);

private:
    QLineEdit* m_name = nullptr;
    QLineEdit* m_phone = nullptr;
    QPlainTextEdit* m_message = nullptr;
};
