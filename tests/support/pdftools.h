#pragma once

#include <QSizeF>
#include <QString>

// Reading a written PDF back with poppler's command-line tools.
namespace support {

struct PdfInfo {
    int pages = 0;
    QSizeF pageSize; // of the first page, in points
};

// pdfinfo of the file; pages 0 when it is not a readable PDF.
PdfInfo pdfInfo(const QString& path);
// The size of one page (1-based), in points.
QSizeF pdfPageSize(const QString& path, int page);
// pdftotext of one page (1-based), or of all pages with page 0.
QString pdfText(const QString& path, int page = 0);
// The same with Arabic presentation forms made plain letters again (NFKC)
// and the direction marks pdftotext adds left out, so that Arabic words
// can be looked for.
QString pdfPlainText(const QString& path, int page = 0);

} // namespace support
