#include "platform/printing/printqueue.h"

#ifdef POS_HAVE_CUPS
#include <cups/cups.h>

#include <cstring>
#endif

namespace printqueue {

#ifdef POS_HAVE_CUPS

State state(const QString& queueName)
{
    // The server the print engine uses too: the CUPS_SERVER setting, the
    // client configuration or the local scheduler's socket. A scheduler that
    // is not running refuses the connection at once.
    constexpr int connectMs = 3000;
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connectMs, nullptr);
    if (!http)
        return State::ServiceDown;
    const QByteArray name = queueName.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(http, name.constData(), nullptr);
    State result = State::Ready;
    if (!dest) {
        const ipp_status_t status = cupsLastError();
        result = status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL
            ? State::ServiceDown
            : State::Gone;
    } else {
        const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        if (accepting && std::strcmp(accepting, "true") != 0)
            result = State::NotAccepting;
        cupsFreeDests(1, dest);
    }
    httpClose(http);
    return result;
}

#else

State state(const QString&)
{
    return State::Ready;
}

#endif

} // namespace printqueue
