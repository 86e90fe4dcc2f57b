#pragma once

#include "base/result.h"
#include "documents/engine/document.h"
#include "documents/engine/output.h"
#include "platform/printing/printerrecord.h"

#include <functional>
#include <optional>

// Direct printing of a built document on one of the workstation's stored
// printers: one job of one copy, no dialog.
namespace printjob {

// Hands one job to a printer. The real one is the print service; tests put
// a printer of their own in its place.
using Sender = std::function<Status(const doc::Document&, const PrinterRecord&)>;

// The print service: the queue of the print system the record names, as
// one PDF job named after the document (printqueue.h tells each refusal),
// or, on a system without one, the installed printer through Qt's print
// engine, failing with `printerNotInstalled` when this computer no longer
// has it.
Status printService(const doc::Document& document, const PrinterRecord& printer);

// The names of the jobs that wait in the printer's queue while it is
// paused, as the queue has them; none when it prints, or is no queue of
// the print system.
using Waiting = std::function<QStringList(const PrinterRecord&)>;
QStringList waitingJobs(const PrinterRecord& printer);

// The failure of a print asked for while no printer is chosen.
Failure noPrinter();

// Sends the document to `printer`; with no printer chosen it fails with
// `printerNotChosen` before anything is printed.
Status send(const doc::Document& document, const std::optional<PrinterRecord>& printer,
            const Sender& sender = printService);

// Writes the document under `fileName` in the documents folder (replacing
// the earlier file), then sends the same document to `printer` as one job.
// A file that cannot be written prints nothing.
Status writeThenPrint(const doc::Document& document, const QString& fileName,
                      const std::optional<PrinterRecord>& printer, const Sender& sender = printService);

// The same as a destination of the document output, bound to the record as
// it is now.
doc::output::Sender onPrinter(std::optional<PrinterRecord> printer);

} // namespace printjob
