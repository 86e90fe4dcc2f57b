/*
 * Prints a document as one job through Qt's print engine. `print` looks the printer up first and
 * returns that failure before any device exists; `onPrinter` binds a record, and the lookup runs
 * anew at each print.
 */
#include "documents/common/printtarget.h"

#include "platform/printing/printerapp.h"

#include <QPrinter>

namespace printtarget {

Status print(const std::optional<PrinterRecord>& printer, const doc::Document& document)
{
    auto info = printerapp::installedPrinter(printer);
    if (!info)
        return info.failure();
    QPrinter device(info.value(), QPrinter::HighResolution);
    device.setDocName(QStringLiteral("Document"));
    return doc::output::printDirect(document, device);
}

doc::output::Sender onPrinter(std::optional<PrinterRecord> printer)
{
    return [printer = std::move(printer)](const doc::Document& document) { return print(printer, document); };
}

} // namespace printtarget
