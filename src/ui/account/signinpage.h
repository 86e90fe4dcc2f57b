#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// The sign-in page of the shop's online account, with the way to a password
// reset and to the registration.
class Signinpage : public QWidget {
    Q_OBJECT
public:
    explicit Signinpage(QWidget* parent = nullptr);

    // Signs in with the texts as typed. The button is off while it runs.
    void signin(const QString& email, const QString& password);

private:
    void askReset();

    QLineEdit* m_email = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_signIn = nullptr;
};
