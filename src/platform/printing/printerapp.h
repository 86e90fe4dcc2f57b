#pragma once

#include "base/result.h"
#include "platform/printing/printerrecord.h"

#include <QPrinterInfo>
#include <QVariantMap>

#include <optional>

// The two printers of the workstation and their storage under the
// preferences `Printermap` (invoices, tickets, vouchers, the A4 label sheet)
// and `Printermap2` (product labels).
namespace printerapp {

// The process-wide printers, none until restored or picked. Every direct
// print takes its printer from here at the moment it starts.
inline std::optional<PrinterRecord> invoicePrinter;
inline std::optional<PrinterRecord> barcodePrinter;

// Restores `invoicePrinter` from `Printermap` and gives the stored map. An
// absent key, a text that is not a JSON object, or an object without "url"
// ("{}" is no printer) gives an empty map and leaves the printer as it was.
// A text that is not JSON fails, again leaving the printer as it was.
Result<QVariantMap> getMapFromSharedPreferences();
// The same with `Printermap2` and `barcodePrinter`.
Result<QVariantMap> getMapFromSharedPreferences2();

// Stores the invoice printer's map under `Printermap`, then the label
// printer's under `Printermap2`; an empty map is stored as "{}". Fails with
// `preferencesNotWritten` when the store cannot be written.
Status saveMapToSharedPreferences(const QVariantMap& invoicePrinterMap, const QVariantMap& labelPrinterMap);

// The installed printer a job through Qt's print engine goes to (where
// there is no print system to send jobs through, printqueue.h). Fails with
// `printerNotChosen` when there is no printer and with `printerNotInstalled`
// (the detail naming the printer) when the stored printer is no longer
// installed on this computer: the caller shows it instead of printing
// elsewhere.
Result<QPrinterInfo> installedPrinter(const std::optional<PrinterRecord>& printer);

} // namespace printerapp
