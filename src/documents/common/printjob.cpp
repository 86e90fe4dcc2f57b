#include "documents/common/printjob.h"

#include "documents/engine/output.h"
#include "documents/engine/renderer.h"
#include "platform/printing/printerapp.h"
#include "platform/printing/printqueue.h"

#include <QPrinter>

namespace printjob {

namespace {

// Where there is no print system to send jobs through: Qt's print engine,
// which tells neither whether the job was taken nor the printer's dots.
Status throughPrintEngine(const doc::Document& document, const PrinterRecord& printer)
{
    auto info = printerapp::installedPrinter(printer);
    if (!info)
        return info.failure();
    QPrinter device(info.value(), QPrinter::HighResolution);
    device.setDocName(doc::output::jobName(document));
    return doc::output::printDirect(document, device);
}

// The document as the queue prints it, as one PDF job: its barcodes on the
// dots of the resolution the job is printed at, its page on a paper the
// queue takes, a roll's content inside the part of the paper the printer
// prints (the page, as long as that content, then taken again).
Status throughQueue(const doc::Document& given, const PrinterRecord& printer)
{
    auto opened = printqueue::Queue::open(printer.url, printer.name);
    if (!opened)
        return opened.failure();
    printqueue::Queue& queue = opened.value();
    doc::Document document = given;
    document.dotsPerInch = queue.dotsPerInch(given.dotsPerInch);
    const bool roll = document.flow == doc::Flow::Roll;
    auto laid = doc::paginate(document);
    if (!laid)
        return laid.failure();
    auto unprinted = queue.paper(laid.value().pageSize, roll);
    if (!unprinted)
        return unprinted.failure();
    const QMarginsF margins = doc::printableMargins(document, unprinted.value());
    if (margins != document.margins) {
        document.margins = margins;
        laid = doc::paginate(document);
        if (!laid)
            return laid.failure();
        if (auto again = queue.paper(laid.value().pageSize, roll); !again)
            return again.failure();
    }
    auto pdf = doc::pdfBytes(document);
    if (!pdf)
        return pdf.failure();
    return queue.print(doc::output::jobName(document), pdf.value());
}

} // namespace

Status printService(const doc::Document& document, const PrinterRecord& printer)
{
    if (printqueue::available())
        return throughQueue(document, printer);
    return throughPrintEngine(document, printer);
}

QStringList waitingJobs(const PrinterRecord& printer)
{
    if (!printqueue::available())
        return {};
    auto opened = printqueue::Queue::open(printer.url, printer.name);
    if (!opened)
        return {};
    return opened.value().waitingJobs();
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
