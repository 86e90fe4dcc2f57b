/*
 * Checks what is typed into the registration form and prepares the country picker and the data of
 * the new account. countries() builds the sorted list, filterCountries() narrows it, and
 * choiceOf() turns the picked country into the texts that signUpData() sends.
 */
#include "domain/account/signupform.h"

#include "base/assets.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace account {

bool isValidEmail(const QString& text)
{
    // The character after "&" is the right single quotation mark.
    static const QRegularExpression pattern(QStringLiteral(
        "^[a-zA-Z0-9.!#$%&\u2019*+/=?^_`{|}~-]+@[a-zA-Z0-9-]+(?:\\.[a-zA-Z0-9-]+)*$"));
    return pattern.match(text.trimmed()).hasMatch();
}

bool issValidPhone(const QString& text)
{
    // For example, "+213 555-123-4567" matches: "+213 " is the optional prefix, followed by 3, 3
    // and 4 digits. Blanks at either end make it fail, as nothing is trimmed.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\+\\d{1,3}\\s?)?(\\d{3}|\\(\\d{3}\\))[\\s.-]?\\d{3}[\\s.-]?\\d{4}$"));
    return pattern.match(text).hasMatch();
}

Result<QList<Country>> countries()
{
    const QString file = assets::path(QStringLiteral("countries/iso_3166-1.json"));
    QFile f(file);
    if (file.isEmpty() || !f.open(QIODevice::ReadOnly))
        return Failure::ofKey(QStringLiteral("countriesMissing"), QStringLiteral("countries/iso_3166-1.json"));
    const QJsonArray list = QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("3166-1")).toArray();
    QList<Country> out;
    for (const QJsonValue& v : list) {
        const QJsonObject o = v.toObject();
        Country c;
        c.alpha2 = o.value(QLatin1String("alpha_2")).toString().toUpper();
        // Takes the common name where the list has one, else the `name` field.
        c.name = o.value(QLatin1String("common_name")).toString(o.value(QLatin1String("name")).toString());
        c.dialCode = dialCodeOf(c.alpha2);
        if (c.alpha2 == QLatin1String("IL") || c.alpha2 == QLatin1String("AC") || c.dialCode.isEmpty())
            continue;
        out << c;
    }
    const QStringList first{QStringLiteral("DZ"), QStringLiteral("PS"), QStringLiteral("LY"),
                            QStringLiteral("TN"), QStringLiteral("SA"), QStringLiteral("EG")};
    std::stable_sort(out.begin(), out.end(), [&first](const Country& a, const Country& b) {
        const qsizetype ia = first.indexOf(a.alpha2);
        const qsizetype ib = first.indexOf(b.alpha2);
        // A country of the `first` list goes before any other, and two of them keep the list's
        // order: TN (3) comes before SA (4). Index -1 means not listed, so it must not be compared
        // as a plain number.
        if (ia >= 0 || ib >= 0)
            return ia >= 0 && (ib < 0 || ia < ib);
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    // A file that is not valid JSON gives an empty array and ends here too.
    if (out.isEmpty())
        return Failure::ofKey(QStringLiteral("countriesMissing"), file + QStringLiteral(": no country"));
    return out;
}

QList<Country> filterCountries(const QList<Country>& all, const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return all;
    QList<Country> out;
    for (const Country& c : all) {
        // The name may contain the text anywhere, the code must equal it, and the dialling code
        // must start with it once "+" is removed: "+21" finds 213 and 216.
        if (c.name.contains(t, Qt::CaseInsensitive) || c.alpha2.compare(t, Qt::CaseInsensitive) == 0
            || c.dialCode.startsWith(QString(t).remove(QLatin1Char('+'))))
            out << c;
    }
    return out;
}

CountryChoice choiceOf(const Country& country)
{
    CountryChoice c;
    c.region = country.name.toLower() + QLatin1Char(' ');
    c.code = country.alpha2.toLower();
    c.dialCode = QLatin1Char('+') + country.dialCode;
    return c;
}

QVariantMap signUpData(const QString& fullName, const QString& phone, const CountryChoice& country)
{
    // "Code" carries the dialling code; the country's letter code is not sent.
    return {{QStringLiteral("full name"), fullName},
            {QStringLiteral("Phone number"), phone},
            {QStringLiteral("Region"), country.region},
            {QStringLiteral("Code"), country.dialCode},
            {QStringLiteral("platform"), QStringLiteral("Windows")}};
}

// Only the first failed check is reported, so a bad phone number hides a bad e-mail.
SignUpCheck checkSignUp(const QString& email, const QString& phone, const QString& password,
                        const QString& confirmation)
{
    if (!issValidPhone(phone))
        return SignUpCheck::BadPhone;
    if (!isValidEmail(email))
        return SignUpCheck::BadEmail;
    if (password != confirmation)
        return SignUpCheck::PasswordsDiffer;
    return SignUpCheck::Ok;
}

} // namespace account
