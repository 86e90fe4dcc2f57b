#pragma once

#include "domain/account/signupform.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The registration of a new online account for the shop, with the person's
// name, phone number and country.
class SignUPpage : public QWidget {
    Q_OBJECT
public:
    explicit SignUPpage(QWidget* parent = nullptr);

    const account::CountryChoice& country() const { return m_country; }
    void setCountry(const account::CountryChoice& choice);

    // Checks the form; sends the registration only when it passes. The
    // button is off while a registration runs.
    void regesrtsuppa();

private:
    void pickCountry();
    void confirmEmail();

    account::CountryChoice m_country;
    QLineEdit* m_fullName = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_confirmation = nullptr;
    QLabel* m_dialCode = nullptr;
    QLabel* m_flag = nullptr;
    QPushButton* m_register = nullptr;
};
