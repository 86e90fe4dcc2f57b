#pragma once

#include "base/result.h"
#include "documents/engine/document.h"

#include <QMarginsF>
#include <QSizeF>

#include <vector>

class QIODevice;
class QPagedPaintDevice;
class QPrinter;

// Lays a document out and paints it: on a PDF written to a file or a
// device, or on a printer as one job.
namespace doc {

struct RenderInfo {
    int pages = 0;
    QSizeF pageSize; // in points; a roll's page is as long as its content
};

// Measures and paginates without painting (tests, previews).
Result<RenderInfo> paginate(const Document& document);

// Writes the document as PDF. The device or file is written whole or, on a
// failure, not at all (for a file) or left partly written (for a device).
Result<RenderInfo> writePdf(const Document& document, QIODevice& out);
Result<QByteArray> pdfBytes(const Document& document);

// Paints the document on a printer as one job of one copy, with the page
// size of the document and no margins of the printer's own. Its barcodes
// are drawn in the printer's dots when the printer tells its resolution,
// and a roll's content goes inside the width the printer prints when it
// tells which.
Result<RenderInfo> print(const Document& document, QPrinter& printer);

// The margins of a roll printed on a printer that leaves `unprinted` of
// the page blank at its sides: those, in place of the roll's own, when the
// printer tells any (other documents keep theirs).
QMarginsF printableMargins(const Document& document, const QMarginsF& unprinted);

// The resolution barcodes are drawn in on `printer`: its own when it is a
// printer that lists its resolutions, else `own` (the document's).
double printerDpi(const QPrinter& printer, double own);

} // namespace doc
