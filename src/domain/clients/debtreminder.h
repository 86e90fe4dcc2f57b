#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// The debt reminder: a short message telling one client what is owed, and
// the addresses that hand it to the messaging app on this computer.
namespace clients {

// The preset message: " " + the name + " \n نود إعلامكم بالدين المستحق عليكم
// بقيمة \n " + the debt in plain decimals ("1500.0", "1234.5") + " " + the
// currency name.
QString reminderMessage(const QString& clientName, double debt, const QString& currency);

// The phone with every character other than 0 to 9 removed (Arabic-Indic
// digits too).
QString phoneDigits(const QString& phone);

// The web chat page of the messaging service, the last resort: fixed here,
// so that a client's phone and debt never go to another site.
inline constexpr const char* webChatAddress = "https://wa.me";

enum class MessagingApp {
    Business, // the business variant of the app, then the standard app
    Standard,
};

// The addresses a send tries, in turn, until the system can open one: the
// app's scheme ("whatsappbusiness://send", "whatsapp://send") with the
// `phone` digits and the `text`, then the web chat page with the digits as
// its path and the `text`. The message travels percent-encoded as UTF-8,
// only letters, digits and - _ . ! ~ * ' ( ) left as they are, each value
// one parameter whatever it holds.
QList<QUrl> reminderLinks(MessagingApp app, const QString& phone, const QString& message);

} // namespace clients
