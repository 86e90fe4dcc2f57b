#pragma once

#include "base/result.h"
#include "documents/common/printjob.h"
#include "documents/engine/document.h"

#include <QString>

#include <optional>

// One product label per call: the product's barcode as a Code 39 symbol
// with its digits, its name, its price with the currency and, on the
// 50 x 40 mm label, the shop's name; each can be hidden. Every label is a
// document of one page, written to its file in the documents folder and
// then printed as one job on the label printer.
namespace labels {

struct Label {
    bool hideName = false;
    bool hidePrice = false;
    bool hideBarcode = false;
    bool hideShopName = false; // 50 x 40 only
    QString currency;          // `omla`, printed after the price
    qint64 code = 0;           // `product_brc`, printed as its decimal digits
    double price = 0.0;
    QString name;
    QString shopName;          // `Storename`, 50 x 40 only
    int decimals = 2;          // of the price's money text
};

// The three pages: a 50 x 40 mm label, a 40 x 20 mm label, and a label
// block at the top left of an A4 page.
doc::Document label50x40(const Label& label);
doc::Document label40x20(const Label& label);
doc::Document labelOnA4(const Label& label);

// The price line: the money text and the currency, directly after it or
// after one space.
QString priceLine(const Label& label, bool spaced);

// Builds the label, writes it ("1.pdf" for the 50 x 40 label and the A4
// page, "barcode_label.pdf" for the 40 x 20 label, replacing the earlier
// file), then sends the same document to `printer` as one job. A file that
// cannot be written prints nothing.
Status bbarcode2(const Label& label, const std::optional<PrinterRecord>& printer,
                 const printjob::Sender& sender = printjob::printService);
Status bbarcode40x20(const Label& label, const std::optional<PrinterRecord>& printer,
                     const printjob::Sender& sender = printjob::printService);
Status bbarcode(const Label& label, const std::optional<PrinterRecord>& printer,
                const printjob::Sender& sender = printjob::printService);

// A label's name, which its print job carries: "ملصق", the product's name
// and its code.
QString labelName(const Label& label);

} // namespace labels
