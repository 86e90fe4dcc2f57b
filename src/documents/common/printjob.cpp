#include "documents/common/printjob.h"

#include "documents/engine/output.h"
#include "platform/printing/printerapp.h"

#include <QPrinter>

namespace printjob {

Status printService(const doc::Document& document, const PrinterRecord& printer)
{
    auto info = printerapp::installedPrinter(printer);
    if (!info)
        return info.failure();
    QPrinter device(info.value(), QPrinter::HighResolution);
    device.setDocName(QStringLiteral("Document"));
    return doc::output::printDirect(document, device);
}

Failure noPrinter()
{
    return Failure::ofKey(QStringLiteral("printerNotChosen"), QStringLiteral("no printer chosen"));
}

Status send(const doc::Document& document, const std::optional<PrinterRecord>& printer, const Sender& sender)
{
    if (!printer)
        return noPrinter();
    return sender(document, *printer);
}

Status writeThenPrint(const doc::Document& document, const QString& fileName,
                      const std::optional<PrinterRecord>& printer, const Sender& sender)
{
    auto written = doc::output::writeToDocuments(document, fileName);
    if (!written)
        return written.failure();
    return send(document, printer, sender);
}

doc::output::Sender onPrinter(std::optional<PrinterRecord> printer)
{
    return [printer = std::move(printer)](const doc::Document& document) { return send(document, printer); };
}

} // namespace printjob
