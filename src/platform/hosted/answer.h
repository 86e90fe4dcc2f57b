#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkReply;

// What came back from one HTTP request, and the rules every call of the
// hosted backend shares: which addresses may be called, how a refusal reads.
namespace hosted {

struct Answer {
    int status = 0;              // 0 when no HTTP answer arrived
    QByteArray body;
    QString reason;              // the status line's text
    QString transportError;      // set when the request failed below HTTP
    bool redirected = false;     // a 3xx answer (never followed)

    bool ok() const { return transportError.isEmpty() && !redirected && status >= 200 && status < 300; }
};

// The service's own message for a refusal: the first non-empty of "msg",
// "message", "error_description" and "error" of a JSON body; for a body that
// is no JSON, the status line; for a transport failure its text.
QString errorText(const Answer& answer);

// The failure of a refused call, carrying errorText() for the user and
// `what` (method and path, never a body) for the console.
Failure failureOf(const Answer& answer, const QString& what);

// True for the loopback hosts that may be called over plain HTTP.
bool isLoopback(const QUrl& url);
// An address the backend's calls may go to: https, or http on a loopback
// host. Anything else (a missing or placeholder address) fails.
Result<QUrl> checkedBase(const QString& base);

// Reads a reply to its end into an Answer, at most `maxBody` bytes (more is a
// failure). Deletes the reply afterwards.
void collect(QNetworkReply* reply, qint64 maxBody, std::function<void(const Answer&)> done);

// Request options of the API calls: credentials never follow a redirect, and
// a request that stalls for `timeoutMs` fails.
void apiRequestOptions(QNetworkRequest& request, int timeoutMs);

} // namespace hosted
