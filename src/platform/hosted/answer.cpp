/*
 * Checks the addresses that may be called, gathers a network reply into one Answer and turns
 * refusals into failures. collect() fills the Answer, and errorText() and failureOf() read it
 * later. An Answer with a transport error is described by that text alone, while one with an HTTP
 * status is described by its body or status line.
 */
#include "platform/hosted/answer.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QPointer>

#include <memory>

namespace hosted {

QString errorText(const Answer& answer)
{
    if (!answer.transportError.isEmpty())
        return answer.transportError;
    const QJsonDocument doc = QJsonDocument::fromJson(answer.body);
    if (doc.isObject()) {
        const QJsonObject o = doc.object();
        // The order decides when a body carries several of these. A value that is not a string,
        // such as a number, is passed over, and an object with none of them falls through to the
        // status line.
        for (const char* key : {"msg", "message", "error_description", "error"}) {
            const QJsonValue v = o.value(QLatin1String(key));
            if (v.isString() && !v.toString().isEmpty())
                return v.toString();
        }
    }
    QString line = QString::number(answer.status);
    if (!answer.reason.isEmpty())
        line += QLatin1Char(' ') + answer.reason;
    return line;
}

Failure failureOf(const Answer& answer, const QString& what)
{
    return Failure::ofText(errorText(answer), what + QStringLiteral(" -> ") + QString::number(answer.status));
}

bool isLoopback(const QUrl& url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Only a literal address parses here; no name is looked up, so a host name other than
    // localhost is refused even if it leads to this machine.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

Result<QUrl> checkedBase(const QString& base)
{
    QString text = base.trimmed();
    // Callers append paths that begin with a slash.
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    const QUrl url(text, QUrl::StrictMode);
    const bool secure = url.scheme() == QLatin1String("https");
    const bool local = url.scheme() == QLatin1String("http") && isLoopback(url);
    if (!url.isValid() || url.host().isEmpty() || (!secure && !local))
        return Failure::ofKey(QStringLiteral("hostedAddressInvalid"), QStringLiteral("refused address: ") + text);
    return url;
}

// Call it right after sending, before control returns to the event loop, or the reply's signals
// may be missed. The two handlers share the body and the flag through shared pointers.
void collect(QNetworkReply* reply, qint64 maxBody, std::function<void(const Answer&)> done)
{
    auto body = std::make_shared<QByteArray>();
    auto tooLong = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body, tooLong, maxBody] {
        if (*tooLong)
            return;
        *body += reply->readAll();
        // A body of exactly maxBody bytes still passes. The flag is set before abort(), because
        // abort() emits finished at once and that handler must already see it.
        if (body->size() > maxBody) {
            *tooLong = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, body, tooLong, done = std::move(done)] {
        Answer a;
        if (!*tooLong)
            *body += reply->readAll();
        a.body = *body;
        a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        a.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        a.redirected = a.status >= 300 && a.status < 400;
        // Qt reports a 4xx or 5xx status as an error too. Those keep transportError empty, so that
        // errorText() can read the service's message from the body.
        if (*tooLong)
            a.transportError = QStringLiteral("answer too long");
        else if (reply->error() != QNetworkReply::NoError && a.status == 0)
            a.transportError = reply->errorString();
        // Deletion is deferred because this handler runs inside the reply's own signal.
        reply->deleteLater();
        done(a);
    });
}

void apiRequestOptions(QNetworkRequest& request, int timeoutMs)
{
    // A 3xx answer then arrives as it is and collect() marks it as redirected.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
}

} // namespace hosted
