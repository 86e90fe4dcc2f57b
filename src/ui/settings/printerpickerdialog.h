#pragma once

#include "platform/printing/printerpicker.h"

// The printer picker of the screens: a dialog listing the printers the
// system offers now; choosing one gives its record, closing the dialog
// gives none.
class SystemPrinterPicker : public PrinterPicker {
public:
    std::optional<PrinterRecord> pick(QWidget* context) override;
};
