/*
 * Runs poppler's tools and zbarimg as child processes and turns what they print or draw into Qt
 * values. Text output goes through run() and is picked apart with patterns; page pictures go
 * through pagePicture() into a temporary folder owned by the caller. A tool that fails yields an
 * empty text, list or image, or a default size, and no error message.
 */
#include "support/pdftools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace support {

namespace {

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // waitForFinished() is also false when the program could not be started, so a missing tool
    // gives the same empty text as a failed one.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QSizeF sizeIn(const QString& info)
{
    // The optional number lets one pattern read both "Page size: 288 x 432 pts" and the "Page 2
    // size:" form that a page range produces. Without a match the size is the invalid QSizeF().
    const auto m = QRegularExpression(QStringLiteral(R"(Page(?:\s+\d+)? size:\s+([\d.]+) x ([\d.]+) pts)")).match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

} // namespace

PdfInfo pdfInfo(const QString& path)
{
    const QString out = run(QStringLiteral("pdfinfo"), {path});
    PdfInfo info;
    const auto pages = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(out);
    if (pages.hasMatch())
        info.pages = pages.captured(1).toInt();
    info.pageSize = sizeIn(out);
    return info;
}

QSizeF pdfPageSize(const QString& path, int page)
{
    const QString n = QString::number(page);
    return sizeIn(run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, path}));
}

QString pdfText(const QString& path, int page)
{
    QStringList args;
    // With page 0 no range is passed, and pdftotext then reads the whole file.
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << QStringLiteral("-layout") << path << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), args);
}

QString pdfPlainText(const QString& path, int page)
{
    QString text = pdfText(path, page).normalized(QString::NormalizationForm_KC);
    static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    return text.remove(marks);
}

QList<PdfWord> pdfWords(const QString& path)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // The attributes are two corners, not a corner and a size: xMin 10 and xMax 40 make a box
        // 30 wide.
        out.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return out;
}

namespace {

// pdftoppm's picture of one page in `dir`, gray, uncompressed; empty when
// it fails. A PNG's compression took longer than the rendering itself;
// zbarimg reads an uncompressed TIFF fastest and Qt reads a PGM without a
// plugin.
enum class Picture { ForQt, ForZbar };

QString pagePicture(const QTemporaryDir& dir, const QString& path, int dpi, int page, Picture use)
{
    const QString base = dir.filePath(QStringLiteral("page"));
    const QString n = QString::number(page);
    QStringList args{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray")};
    if (use == Picture::ForZbar)
        args << QStringLiteral("-tiff");
    // With -singlefile pdftoppm adds no page number to the name, so the path returned below is
    // known beforehand: base plus the extension.
    args << QStringLiteral("-singlefile") << QStringLiteral("-f") << n << QStringLiteral("-l") << n << path << base;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return base + (use == Picture::ForZbar ? QStringLiteral(".tif") : QStringLiteral(".pgm"));
}

} // namespace

QImage pdfPageImage(const QString& path, int dpi, int page)
{
    QTemporaryDir dir;
    const QString picture = pagePicture(dir, path, dpi, page, Picture::ForQt);
    // The image is loaded into memory here, before dir deletes its file on return.
    return picture.isEmpty() ? QImage() : QImage(picture).convertToFormat(QImage::Format_Grayscale8);
}

QStringList pdfBarcodes(const QString& path, int dpi, int page)
{
    QTemporaryDir dir;
    const QString picture = pagePicture(dir, path, dpi, page, Picture::ForZbar);
    if (picture.isEmpty())
        return {};
    return barcodesInPicture(picture);
}

QStringList barcodesInPicture(const QString& picture)
{
    // zbarimg ends with 4 when it finds no symbol.
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), picture});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    // One symbol comes per line; skipping empty parts drops the one after the last newline.
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace support
