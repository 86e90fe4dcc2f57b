/*
 * Lists the system's present printers as records in display order, asking the system again at each
 * call.
 */
#include "platform/printing/printerpicker.h"

#include <QPrinterInfo>

#include <algorithm>

namespace printerapp {

QList<PrinterRecord> availablePrinters()
{
    QList<PrinterRecord> out;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        out.append(PrinterRecord::fromPrinterInfo(info));
    std::stable_sort(out.begin(), out.end(), [](const PrinterRecord& a, const PrinterRecord& b) {
        // Names decide only between printers whose default flags are equal.
        if (a.isDefault != b.isDefault)
            return a.isDefault;
        return a.name.localeAwareCompare(b.name) < 0;
    });
    return out;
}

} // namespace printerapp
