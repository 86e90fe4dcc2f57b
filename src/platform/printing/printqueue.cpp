#include "platform/printing/printqueue.h"

#include "base/bidi.h"
#include "platform/printing/jobfollower.h"

#include <QDebug>
#include <QThread>

#ifdef POS_HAVE_CUPS
#include <cups/cups.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>
#endif

namespace printqueue {

#ifdef POS_HAVE_CUPS

namespace {

// Lengths of the print system are in hundredths of a millimetre.
constexpr double hundredthsPerPoint = 2540.0 / 72.0;
// How far a listed paper may be from the page and still be its paper.
constexpr int paperTolerance = 100;
// How near a listed paper is to a page of its own size, in points: a
// paper listed in millimetres and a page of whole points are not.
constexpr double exactPoints = 0.1;

int hundredths(double points)
{
    return int(std::lround(points * hundredthsPerPoint));
}

double points(int hundredthsOfMm)
{
    return hundredthsOfMm / hundredthsPerPoint;
}

double dpiOf(int x, ipp_res_t units)
{
    return units == IPP_RES_PER_CM ? x * 2.54 : double(x);
}

// A resolution as an option's text gives it: "300dpi", "203x203dpi",
// "118dpcm"; none for anything else.
std::optional<double> parsedResolution(const char* text)
{
    if (!text)
        return std::nullopt;
    int x = 0;
    int y = 0;
    char units[8] = {};
    if (std::sscanf(text, "%dx%d%7s", &x, &y, units) != 3 && std::sscanf(text, "%d%7s", &x, units) != 2)
        return std::nullopt;
    if (x <= 0)
        return std::nullopt;
    if (std::strcmp(units, "dpi") == 0)
        return double(x);
    if (std::strcmp(units, "dpcm") == 0)
        return x * 2.54;
    return std::nullopt;
}

const char* optionOf(const cups_dest_t* dest, const char* name)
{
    return cupsGetOption(name, dest->num_options, dest->options);
}

bool stopped(const cups_dest_t* dest)
{
    const char* state = optionOf(dest, "printer-state");
    return state && std::atoi(state) == IPP_PSTATE_STOPPED;
}

// The scheduler's own words on the last request, for the console.
QString schedulerText()
{
    const char* message = cupsLastErrorString();
    QString reason = message && *message ? QString::fromUtf8(message) : QString::fromUtf8(ippErrorString(cupsLastError()));
    reason = reason.trimmed();
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

// Whether the scheduler answered as it does while it reloads: the queue
// not found yet, or the service not ready.
bool reloading()
{
    const ipp_status_t status = cupsLastError();
    return status == IPP_STATUS_ERROR_NOT_FOUND || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE
        || status == IPP_STATUS_ERROR_BUSY;
}

// How long a queue missing or a service not ready is given before it is
// asked once more: the scheduler reloads its queues in about a second.
constexpr unsigned long askAgainMs = 1500;

} // namespace

QString refusalReason(int status, const QString& schedulerText)
{
    const char* key = nullptr;
    switch (ipp_status_t(status)) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        key = "printReasonNotAccepting";
        break;
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_GONE:
        key = "printReasonGone";
        break;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_ACCOUNT_LIMIT_REACHED:
    case IPP_STATUS_ERROR_ACCOUNT_AUTHORIZATION_FAILED:
        key = "printReasonForbidden";
        break;
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_ERROR:
        key = "printReasonFormat";
        break;
    case IPP_STATUS_ERROR_REQUEST_ENTITY:
        key = "printReasonTooLarge";
        break;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_BUSY:
    case IPP_STATUS_ERROR_TEMPORARY:
        key = "printReasonBusy";
        break;
    case IPP_STATUS_ERROR_NOT_POSSIBLE:
        // The scheduler says a used up quota with this status alone.
        if (schedulerText.contains(QLatin1String("quota"), Qt::CaseInsensitive))
            key = "printReasonQuota";
        break;
    default:
        break;
    }
    if (!key)
        return schedulerText;
    return Failure::ofKey(QString::fromLatin1(key)).userText();
}

namespace {

QString lastReason()
{
    const QString own = schedulerText();
    qWarning().noquote() << "print service:" << own;
    return refusalReason(int(cupsLastError()), own);
}

// Whether `value` lies in the integer or range value `index` of `attr`.
bool within(ipp_attribute_t* attr, int index, int value)
{
    if (ippGetValueTag(attr) == IPP_TAG_RANGE) {
        int upper = 0;
        const int lower = ippGetRange(attr, index, &upper);
        return value >= lower && value <= upper;
    }
    return std::abs(ippGetInteger(attr, index) - value) <= paperTolerance;
}

// The smallest value a queue supports of a margin, 0 when it tells none.
int smallestMargin(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, const char* name)
{
    ipp_attribute_t* attr = cupsFindDestSupported(http, dest, info, name);
    if (!attr || ippGetCount(attr) == 0)
        return 0;
    int least = ippGetInteger(attr, 0);
    for (int i = 1; i < ippGetCount(attr); ++i)
        least = std::min(least, ippGetInteger(attr, i));
    return std::max(0, least);
}

} // namespace

struct Queue::State {
    QString printerName;
    QByteArray queueName;
    http_t* http = nullptr;
    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;
    // The paper taken for the job: a listed one, or a custom size's name.
    std::optional<cups_size_t> listedPaper;
    QByteArray customPaper;
    // The resolution the queue's own options ask for, passed on with the job.
    QByteArray askedResolution;

    ~State()
    {
        if (info)
            cupsFreeDestInfo(info);
        if (dest)
            cupsFreeDests(1, dest);
        if (http)
            httpClose(http);
    }

    Failure refused(const QString& reason) const
    {
        // One unit in its own direction inside the message's line.
        return Failure::ofKeyAbout(QStringLiteral("printRefused"), bidi::isolate(reason), printerName);
    }

    // The queue as the scheduler has it now, or none when it is gone.
    bool pausedNow() const
    {
        cups_dest_t* now = cupsGetNamedDest(http, queueName.constData(), nullptr);
        if (!now)
            return false;
        const bool paused = stopped(now);
        cupsFreeDests(1, now);
        return paused;
    }
};

bool available()
{
    return true;
}

Queue::Queue(std::unique_ptr<State> state) : m_state(std::move(state)) {}
Queue::Queue(Queue&&) noexcept = default;
Queue& Queue::operator=(Queue&&) noexcept = default;
Queue::~Queue() = default;

Result<Queue> Queue::open(const QString& queueName, const QString& printerName)
{
    auto state = std::make_unique<State>();
    state->printerName = printerName;
    state->queueName = queueName.toUtf8();
    // The server of the CUPS_SERVER setting, the client configuration or
    // the local scheduler's socket. A scheduler that is not running refuses
    // the connection at once.
    constexpr int connectMs = 3000;
    state->http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connectMs, nullptr);
    if (!state->http)
        return Failure::ofKey(QStringLiteral("printServiceDown"), printerName);
    const auto missing = [&] {
        const ipp_status_t status = cupsLastError();
        return status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL
            ? Failure::ofKey(QStringLiteral("printServiceDown"), printerName)
            : Failure::ofKey(QStringLiteral("printerNotInstalled"), printerName);
    };
    state->dest = cupsGetNamedDest(state->http, state->queueName.constData(), nullptr);
    if (!state->dest && reloading()) {
        // A scheduler reloading its queues answers a moment later.
        QThread::msleep(askAgainMs);
        state->dest = cupsGetNamedDest(state->http, state->queueName.constData(), nullptr);
    }
    if (!state->dest)
        return missing();
    const char* accepting = optionOf(state->dest, "printer-is-accepting-jobs");
    if (accepting && std::strcmp(accepting, "true") != 0)
        return Failure::ofKey(QStringLiteral("printerNotAccepting"), printerName);
    state->info = cupsCopyDestInfo(state->http, state->dest);
    if (!state->info)
        return missing();
    return Queue(std::move(state));
}

bool Queue::paused() const
{
    return stopped(m_state->dest);
}

QStringList Queue::waitingJobs() const
{
    const State& s = *m_state;
    QStringList names;
    if (!s.pausedNow())
        return names;
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(s.http, &jobs, s.queueName.constData(), 0, CUPS_WHICHJOBS_ACTIVE);
    std::vector<std::pair<int, QString>> ordered;
    for (int i = 0; i < n; ++i)
        ordered.emplace_back(jobs[i].id, QString::fromUtf8(jobs[i].title));
    cupsFreeJobs(n, jobs);
    std::sort(ordered.begin(), ordered.end());
    for (const auto& [id, title] : ordered)
        names << title;
    return names;
}

double Queue::dotsPerInch(double fallback)
{
    State& s = *m_state;
    s.askedResolution.clear();
    ipp_attribute_t* supported = cupsFindDestSupported(s.http, s.dest, s.info, "printer-resolution");
    for (const char* name : {"printer-resolution", "Resolution"}) {
        const char* asked = optionOf(s.dest, name);
        const std::optional<double> dpi = parsedResolution(asked);
        if (!dpi || !supported)
            continue;
        for (int i = 0; i < ippGetCount(supported); ++i) {
            int y = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            const int x = ippGetResolution(supported, i, &y, &units);
            if (std::abs(dpiOf(x, units) - *dpi) < 0.5) {
                s.askedResolution = QByteArray(asked);
                return *dpi;
            }
        }
    }
    if (ipp_attribute_t* given = cupsFindDestDefault(s.http, s.dest, s.info, "printer-resolution")) {
        int y = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int x = ippGetResolution(given, 0, &y, &units);
        if (x > 0)
            return dpiOf(x, units);
    }
    return fallback;
}

Result<QMarginsF> Queue::paper(const QSizeF& size, bool roll)
{
    State& s = *m_state;
    s.listedPaper.reset();
    s.customPaper.clear();
    const int width = hundredths(size.width());
    const int length = hundredths(size.height());
    const auto marginsOf = [](const cups_size_t& p) {
        return QMarginsF(points(p.left), points(p.top), points(p.right), points(p.bottom));
    };

    std::vector<cups_size_t> listed;
    const int count = cupsGetDestMediaCount(s.http, s.dest, s.info, CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        cups_size_t paper;
        if (cupsGetDestMediaByIndex(s.http, s.dest, s.info, i, CUPS_MEDIA_FLAGS_DEFAULT, &paper))
            listed.push_back(paper);
    }
    // A listed paper of the page's own size, to the point.
    for (const cups_size_t& p : listed) {
        if (std::abs(points(p.width) - size.width()) < exactPoints && std::abs(points(p.length) - size.height()) < exactPoints) {
            s.listedPaper = p;
            return marginsOf(p);
        }
    }

    // Else a custom size of the page's own, asked in the whole points the
    // page has, so that the filters neither move nor scale it.
    ipp_attribute_t* sizes = cupsFindDestSupported(s.http, s.dest, s.info, "media-size");
    bool customFits = false;
    for (int i = 0; sizes && i < ippGetCount(sizes) && !customFits; ++i) {
        ipp_t* entry = ippGetCollection(sizes, i);
        ipp_attribute_t* x = entry ? ippFindAttribute(entry, "x-dimension", IPP_TAG_ZERO) : nullptr;
        ipp_attribute_t* y = entry ? ippFindAttribute(entry, "y-dimension", IPP_TAG_ZERO) : nullptr;
        if (x && y && (ippGetValueTag(x) == IPP_TAG_RANGE || ippGetValueTag(y) == IPP_TAG_RANGE))
            customFits = within(x, 0, width) && within(y, 0, length);
    }
    if (customFits) {
        // The scheduler takes a custom size through hundredths of a
        // millimetre and back, cutting at each step, and its filters place
        // the page on whole points: a whole point asked comes out a point
        // short, a quarter above it lands on it.
        const auto asked = [](double points) { return QString::number(std::lround(points) + 0.25, 'f', 2); };
        s.customPaper = QStringLiteral("Custom.%1x%2").arg(asked(size.width()), asked(size.height())).toUtf8();
        return QMarginsF(points(smallestMargin(s.http, s.dest, s.info, "media-left-margin")),
                         points(smallestMargin(s.http, s.dest, s.info, "media-top-margin")),
                         points(smallestMargin(s.http, s.dest, s.info, "media-right-margin")),
                         points(smallestMargin(s.http, s.dest, s.info, "media-bottom-margin")));
    }

    // Else the nearest listed paper within a millimetre, or for a roll one
    // as wide and at least as long.
    int nearest = paperTolerance * 4 + 1;
    for (const cups_size_t& p : listed) {
        const int dw = std::abs(p.width - width);
        const int dl = std::abs(p.length - length);
        const bool longEnough = roll && p.length >= length - paperTolerance;
        if (dw > paperTolerance || (dl > paperTolerance && !longEnough))
            continue;
        const int distance = dw + std::min(dl, paperTolerance * 2);
        if (distance < nearest) {
            nearest = distance;
            s.listedPaper = p;
        }
    }
    if (s.listedPaper)
        return marginsOf(*s.listedPaper);
    // A queue that tells no papers at all (a raw queue) takes the page as
    // the document gives it.
    if (count == 0 && (!sizes || ippGetCount(sizes) == 0))
        return QMarginsF();
    return Failure::ofKey(QStringLiteral("printerRefusesPageSize"), s.printerName);
}

Status Queue::print(const QString& title, const QByteArray& pdf)
{
    State& s = *m_state;
    const bool pausedBefore = stopped(s.dest);
    const QByteArray name = title.toUtf8();

    cups_option_t* options = nullptr;
    int optionCount = 0;
    if (s.listedPaper) {
        cups_size_t paper = *s.listedPaper;
        optionCount = cupsAddDestMediaOptions(s.http, s.dest, s.info, CUPS_MEDIA_FLAGS_DEFAULT, &paper, optionCount, &options);
    } else if (!s.customPaper.isEmpty()) {
        optionCount = cupsAddOption("media", s.customPaper.constData(), optionCount, &options);
    }
    if (!s.askedResolution.isEmpty())
        optionCount = cupsAddOption("printer-resolution", s.askedResolution.constData(), optionCount, &options);

    int job = 0;
    ipp_status_t created = cupsCreateDestJob(s.http, s.dest, s.info, &job, name.constData(), optionCount, options);
    if ((created > IPP_STATUS_OK_CONFLICTING || job <= 0) && reloading()) {
        QThread::msleep(askAgainMs);
        job = 0;
        created = cupsCreateDestJob(s.http, s.dest, s.info, &job, name.constData(), optionCount, options);
    }
    cupsFreeOptions(optionCount, options);
    if (created > IPP_STATUS_OK_CONFLICTING || job <= 0)
        return s.refused(lastReason());

    // A job the scheduler made but did not take whole is taken back.
    const auto cancelled = [&](const QString& reason) {
        cupsCancelDestJob(s.http, s.dest, job);
        return s.refused(reason);
    };
    if (cupsStartDestDocument(s.http, s.dest, s.info, job, name.constData(), CUPS_FORMAT_PDF, 0, nullptr, 1)
        != HTTP_STATUS_CONTINUE)
        return cancelled(lastReason());
    constexpr qsizetype chunk = 64 * 1024;
    for (qsizetype at = 0; at < pdf.size(); at += chunk) {
        const qsizetype n = std::min(chunk, pdf.size() - at);
        if (cupsWriteRequestData(s.http, pdf.constData() + at, size_t(n)) != HTTP_STATUS_CONTINUE)
            break;
    }
    if (cupsFinishDestDocument(s.http, s.dest, s.info) > IPP_STATUS_OK_CONFLICTING)
        return cancelled(lastReason());
    if (pausedBefore || s.pausedNow())
        return Failure::ofKey(QStringLiteral("printerPaused"), s.printerName);
    // Taken: followed a while, and told if it does not print.
    JobFollower::instance().follow(QString::fromUtf8(s.queueName), s.printerName, job);
    return {};
}

#else

QString refusalReason(int, const QString& schedulerText)
{
    return schedulerText;
}

struct Queue::State {};

bool available()
{
    return false;
}

Queue::Queue(std::unique_ptr<State> state) : m_state(std::move(state)) {}
Queue::Queue(Queue&&) noexcept = default;
Queue& Queue::operator=(Queue&&) noexcept = default;
Queue::~Queue() = default;

Result<Queue> Queue::open(const QString&, const QString&)
{
    return Failure::technical(QStringLiteral("this system has no print system to send jobs through"));
}

bool Queue::paused() const
{
    return false;
}

QStringList Queue::waitingJobs() const
{
    return {};
}

double Queue::dotsPerInch(double fallback)
{
    return fallback;
}

Result<QMarginsF> Queue::paper(const QSizeF&, bool)
{
    return QMarginsF();
}

Status Queue::print(const QString&, const QByteArray&)
{
    return Failure::technical(QStringLiteral("this system has no print system to send jobs through"));
}

#endif

} // namespace printqueue
