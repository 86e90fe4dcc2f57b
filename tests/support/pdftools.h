#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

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

// A word of the text layer and its box on the page, in points.
struct PdfWord {
    QString text;
    QRectF box;
};
// Every word of every page, as pdftotext -bbox gives them.
QList<PdfWord> pdfWords(const QString& path);

// One page (1-based) as a printer of `dpi` dots per inch would print it,
// grey levels, as pdftoppm renders it.
QImage pdfPageImage(const QString& path, int dpi, int page = 1);
// The barcodes zbarimg reads on that page, as "CODE-39:data" and the like;
// none when it reads none.
QStringList pdfBarcodes(const QString& path, int dpi, int page = 1);
// The symbols a barcode reader finds on a picture file, as "CODE-39:123".
QStringList barcodesInPicture(const QString& file);

} // namespace support
