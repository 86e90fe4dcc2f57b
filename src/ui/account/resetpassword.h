#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// The password reset of the online account: the one-time code from the
// e-mail, the address and the new password.
class ResetPassword : public QWidget {
    Q_OBJECT
public:
    explicit ResetPassword(const QString& email, QWidget* parent = nullptr);

private:
    void reset();

    QLineEdit* m_code = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_reset = nullptr;
};
