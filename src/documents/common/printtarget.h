#pragma once

#include "base/result.h"
#include "documents/engine/output.h"
#include "platform/printing/printerrecord.h"

#include <optional>

// Direct prints to a stored printer record, as the invoice printer holds it.
namespace printtarget {

// One job of one copy on the installed printer of `printer`. Fails with
// `printerNotChosen` when there is none and with `printerNotInstalled` (the
// detail names it) when this computer no longer has it; nothing is printed
// elsewhere then.
Status print(const std::optional<PrinterRecord>& printer, const doc::Document& document);

// The same as a destination, bound to the record as it is now.
doc::output::Sender onPrinter(std::optional<PrinterRecord> printer);

} // namespace printtarget
