#include "platform/printing/jobfollower.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

#include <algorithm>

#ifdef POS_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace printqueue {

namespace {

constexpr int lookEveryMs = 500;
// A job still printing after this many bounds is let go, told or not.
constexpr int giveUpAfter = 15;
// How long a network printer has to answer at its address.
constexpr int reachMs = 2000;

// The port a printer's address listens on by its kind, none for a printer
// that is not on the network.
int portOf(const QUrl& device)
{
    static const QHash<QString, int> ports{{QStringLiteral("ipp"), 631},    {QStringLiteral("ipps"), 631},
                                           {QStringLiteral("http"), 80},    {QStringLiteral("https"), 443},
                                           {QStringLiteral("socket"), 9100}, {QStringLiteral("lpd"), 515}};
    const int port = ports.value(device.scheme(), -1);
    return port < 0 || device.host().isEmpty() ? -1 : device.port(port);
}

QString reasonText(const char* key)
{
    return Failure::ofKey(QString::fromLatin1(key)).userText();
}

#ifdef POS_HAVE_CUPS

struct PrinterState {
    int state = 0;
    QStringList reasons;
    QString message;
    QString device;
};

ipp_t* asked(http_t* http, ipp_t* request)
{
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return cupsDoRequest(http, request, "/");
}

// The job's state, 0 when the scheduler no longer tells it or it is no job
// of `queue` (the same number on a scheduler started anew).
int jobState(http_t* http, int job, const QString& queue)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    static const char* const wanted[] = {"job-state", "job-printer-uri"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    ipp_t* response = asked(http, request);
    int state = 0;
    ipp_attribute_t* printer = response ? ippFindAttribute(response, "job-printer-uri", IPP_TAG_URI) : nullptr;
    const QString on = printer ? QString::fromUtf8(ippGetString(printer, 0, nullptr)).section(QLatin1Char('/'), -1) : QString();
    if (ipp_attribute_t* a = response ? ippFindAttribute(response, "job-state", IPP_TAG_ENUM) : nullptr; a && on == queue)
        state = ippGetInteger(a, 0);
    ippDelete(response);
    return state;
}

PrinterState printerState(http_t* http, const QString& queue)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-state", "printer-state-reasons", "printer-state-message", "device-uri"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
    ipp_t* response = asked(http, request);
    PrinterState s;
    if (ipp_attribute_t* a = response ? ippFindAttribute(response, "printer-state", IPP_TAG_ENUM) : nullptr)
        s.state = ippGetInteger(a, 0);
    if (ipp_attribute_t* a = response ? ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD) : nullptr)
        for (int i = 0; i < ippGetCount(a); ++i)
            s.reasons << QString::fromUtf8(ippGetString(a, i, nullptr));
    if (ipp_attribute_t* a = response ? ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT) : nullptr)
        s.message = QString::fromUtf8(ippGetString(a, 0, nullptr));
    if (ipp_attribute_t* a = response ? ippFindAttribute(response, "device-uri", IPP_TAG_URI) : nullptr)
        s.device = QString::fromUtf8(ippGetString(a, 0, nullptr));
    ippDelete(response);
    return s;
}

#endif

} // namespace

JobFollower& JobFollower::instance()
{
    static JobFollower* follower = new JobFollower;
    return *follower;
}

JobFollower::JobFollower()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        moveToThread(app->thread());
    m_timer.setInterval(lookEveryMs);
    connect(&m_timer, &QTimer::timeout, this, &JobFollower::look);
}

void JobFollower::follow(const QString& queueName, const QString& printerName, int job)
{
    const auto add = [this, queueName, printerName, job] {
        Job j{queueName, printerName, job, {}};
        j.since.start();
        m_jobs.push_back(std::move(j));
        if (!m_timer.isActive())
            m_timer.start();
    };
    if (QThread::currentThread() == thread())
        add();
    else
        QMetaObject::invokeMethod(this, add, Qt::QueuedConnection);
}

QString JobFollower::stoppingReason(const QStringList& reasons, bool unreachable)
{
    // A reason comes with the weight the printer gives it: "-error",
    // "-warning" or "-report"; a warning does not stop it.
    const auto has = [&](std::initializer_list<const char*> names) {
        for (QString r : reasons) {
            if (r.endsWith(QLatin1String("-warning")))
                continue;
            for (const char* suffix : {"-error", "-report"})
                if (r.endsWith(QLatin1String(suffix)))
                    r.chop(int(qstrlen(suffix)));
            for (const char* name : names)
                if (r == QLatin1String(name))
                    return true;
        }
        return false;
    };
    if (has({"offline", "shutdown", "timed-out"}) || (unreachable && has({"connecting-to-device"})))
        return reasonText("printReasonOffline");
    if (has({"media-empty", "media-needed", "input-tray-missing"}))
        return reasonText("printReasonNoPaper");
    if (has({"media-jam"}))
        return reasonText("printReasonJam");
    if (has({"door-open", "cover-open", "interlock-open"}))
        return reasonText("printReasonCoverOpen");
    if (has({"marker-supply-empty", "toner-empty", "marker-waste-full"}))
        return reasonText("printReasonNoSupply");
    if (has({"paused", "stopped"}))
        return reasonText("printReasonPaused");
    return {};
}

void JobFollower::tell(const Job& job, const QString& reason, const QString& serviceWords)
{
    // The print service's own words stay for the console.
    qWarning().noquote() << "print job" << job.id << "on" << job.queue << "not printing:" << serviceWords;
    Q_EMIT notPrinting(Failure::ofKeyAbout(QStringLiteral("printNotOut"), reason, job.printer));
}

void JobFollower::reach(const QString& queue, const QString& device)
{
    const QUrl url(device);
    const int port = portOf(url);
    if (port < 0 || m_reaching.contains(queue))
        return;
    m_reaching << queue;
    auto* socket = new QTcpSocket(this);
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    const auto done = [this, socket, timer, queue, url](bool reached) {
        socket->disconnect(this);
        timer->stop();
        socket->deleteLater();
        m_reaching.removeAll(queue);
        if (reached)
            return;
        // Told from the event loop, never from inside a look at the jobs.
        QTimer::singleShot(0, this, [this, queue, where = url.toDisplayString()] {
            const auto first = std::find_if(m_jobs.begin(), m_jobs.end(), [&](const Job& j) { return j.queue == queue; });
            if (first == m_jobs.end())
                return;
            tell(*first, reasonText("printReasonOffline"), QStringLiteral("no answer at ") + where);
            std::erase_if(m_jobs, [&](const Job& j) { return j.queue == queue; });
        });
    };
    connect(socket, &QTcpSocket::connected, this, [done] { done(true); });
    connect(socket, &QTcpSocket::errorOccurred, this, [done] { done(false); });
    connect(timer, &QTimer::timeout, this, [done] { done(false); });
    timer->start(reachMs);
    socket->connectToHost(url.host(), quint16(port));
}

void JobFollower::look()
{
#ifdef POS_HAVE_CUPS
    if (m_jobs.empty()) {
        m_timer.stop();
        return;
    }
    constexpr int connectMs = 1000;
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connectMs, nullptr);
    if (!http) {
        // A print service gone since tells nothing of its jobs.
        std::erase_if(m_jobs, [&](const Job& j) { return j.since.elapsed() >= m_boundMs; });
        return;
    }
    QHash<QString, PrinterState> printers;
    QStringList told;
    for (auto it = m_jobs.begin(); it != m_jobs.end();) {
        const int state = jobState(http, it->id, it->queue);
        // Done, or printing for longer than any ticket takes: no more to say.
        if (state == 0 || state >= IPP_JSTATE_CANCELED || it->since.elapsed() >= m_boundMs * giveUpAfter) {
            it = m_jobs.erase(it);
            continue;
        }
        if (!printers.contains(it->queue))
            printers.insert(it->queue, printerState(http, it->queue));
        const PrinterState& p = printers[it->queue];
        const bool late = it->since.elapsed() >= m_boundMs;
        QString reason = stoppingReason(p.reasons, late);
        // Still not started by the bound, its printer telling no reason: a
        // job held, or a printer that does not take it.
        if (reason.isEmpty() && late && state != IPP_JSTATE_PROCESSING && p.state != IPP_PSTATE_PROCESSING)
            reason = reasonText("printReasonSlow");
        if (!reason.isEmpty() && !told.contains(it->queue)) {
            told << it->queue;
            tell(*it, reason, p.reasons.join(QLatin1Char(',')) + QLatin1Char(' ') + p.message);
        } else if (reason.isEmpty() && late) {
            // Being printed, or waiting behind a job that is, by the bound:
            // printed unless its printer, on the network, is not there.
            reach(it->queue, p.device);
        }
        ++it;
    }
    httpClose(http);
    // Every job of a printer told about waits with it: none is told again.
    std::erase_if(m_jobs, [&](const Job& j) { return told.contains(j.queue); });
    if (m_jobs.empty())
        m_timer.stop();
#else
    m_jobs.clear();
    m_timer.stop();
#endif
}

} // namespace printqueue
