#pragma once

#include "base/result.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// The registration form's rules: the e-mail and phone patterns, the
// countries of the picker and the user data sent with a new account.
namespace account {

// The e-mail, blanks at both ends ignored, matches the registration pattern.
bool isValidEmail(const QString& text);
// The phone number as typed, untrimmed: an optional "+" and one to three
// digits with an optional blank, then 3, 3 and 4 digits with optional
// separators (the first three may stand in brackets).
bool issValidPhone(const QString& text);

struct Country {
    QString alpha2;   // upper case
    QString name;     // English
    QString dialCode; // digits, without "+"
};

// The countries of the picker: those of the system's ISO 3166 list that
// have a dialling code, without IL and AC, with DZ, PS, LY, TN, SA and EG
// first and the rest by name.
Result<QList<Country>> countries();
// The countries whose name, code or dialling code contain `text`.
QList<Country> filterCountries(const QList<Country>& all, const QString& text);
QString dialCodeOf(const QString& alpha2);

// What the form holds for the chosen country.
struct CountryChoice {
    QString region = QStringLiteral("Algeria ");
    QString code = QStringLiteral("DZ");
    QString dialCode = QStringLiteral("+213");
};
// The choice a picked country gives: its English name in lower case and one
// blank, its code in lower case, "+" and its dialling code.
CountryChoice choiceOf(const Country& country);

// The user data of a new account.
QVariantMap signUpData(const QString& fullName, const QString& phone, const CountryChoice& country);

enum class SignUpCheck { Ok, BadPhone, BadEmail, PasswordsDiffer };
// The checks before anything is sent, in order: phone, e-mail, and the
// confirmation equal to the password.
SignUpCheck checkSignUp(const QString& email, const QString& phone, const QString& password,
                        const QString& confirmation);

} // namespace account
