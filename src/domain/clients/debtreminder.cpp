/*
 * Builds the debt reminder text and the links that open it in a messaging app. reminderLinks
 * reduces the phone to digits and percent-encodes the message once, then gives the same two values
 * to each link, so callers pass both in plain form.
 */
#include "domain/clients/debtreminder.h"

#include "base/money.h"

#include <QUrlQuery>

namespace clients {
namespace {

// The URI-component form of a value: UTF-8, percent-encoded but for the
// letters, the digits and - _ . ! ~ * ' ( ).
QString component(const QString& value)
{
    // Encoding before the query is built keeps the message in one parameter: "A&B" becomes
    // "A%26B", where a bare "&" separates parameters.
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral("!~*'()")));
}

QUrl appLink(const QString& scheme, const QString& digits, const QString& text)
{
    QUrl url;
    url.setScheme(scheme);
    url.setHost(QStringLiteral("send"));
    QUrlQuery query;
    // An empty phone still travels as "phone=": a null text would drop the "=".
    query.addQueryItem(QStringLiteral("phone"), digits.isNull() ? QStringLiteral("") : digits);
    query.addQueryItem(QStringLiteral("text"), text);
    url.setQuery(query);
    return url;
}

QUrl webLink(const QString& digits, const QString& text)
{
    // The phone travels in the path here, not in a `phone` parameter; without digits the path is
    // just "/".
    QUrl url(QString::fromLatin1(webChatAddress));
    url.setPath(QLatin1Char('/') + digits);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("text"), text);
    url.setQuery(query);
    return url;
}

} // namespace

QString reminderMessage(const QString& clientName, double debt, const QString& currency)
{
    return QStringLiteral(" ") + clientName + QStringLiteral(" \n نود إعلامكم بالدين المستحق عليكم بقيمة \n ")
        + money::decimalText(debt) + QStringLiteral(" ") + currency;
}

QString phoneDigits(const QString& phone)
{
    // It stays a null QString when the phone holds no digit, the case appLink guards against. "+1
    // (23) 45" gives "12345".
    QString digits;
    for (const QChar c : phone) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

QList<QUrl> reminderLinks(MessagingApp app, const QString& phone, const QString& message)
{
    const QString digits = phoneDigits(phone);
    const QString text = component(message);
    QList<QUrl> links;
    if (app == MessagingApp::Business)
        links << appLink(QStringLiteral("whatsappbusiness"), digits, text);
    // The order is the order of trying: the web page stays last as the fallback. Business gives
    // three links, Standard two.
    links << appLink(QStringLiteral("whatsapp"), digits, text) << webLink(digits, text);
    return links;
}

} // namespace clients
