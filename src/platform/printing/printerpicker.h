#pragma once

#include "platform/printing/printerrecord.h"

#include <QList>

#include <optional>

class QWidget;

// The print service's printer picker: offers the printers of the system
// over a screen and gives back the one chosen, or none when the user
// dismisses it. The screens take it as this interface so that tests can
// answer in its place.
class PrinterPicker {
public:
    virtual ~PrinterPicker() = default;
    virtual std::optional<PrinterRecord> pick(QWidget* context) = 0;
};

namespace printerapp {

// The printers the system offers now, as records, the system's default
// first and the others by name.
QList<PrinterRecord> availablePrinters();

} // namespace printerapp
