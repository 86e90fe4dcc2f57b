#include "documents/engine/output.h"

#include "documents/engine/outputwatch.h"
#include "documents/engine/renderer.h"

#include <QDebug>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace doc::output {

QString documentsPath(const QString& fileName)
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/') + fileName;
}

namespace {

Watcher& watcher()
{
    static Watcher w;
    return w;
}

} // namespace

void setWatcher(Watcher w)
{
    watcher() = std::move(w);
}

Result<QString> writeFile(const Document& document, const QString& path)
{
    if (watcher())
        watcher()(document);
    auto bytes = pdfBytes(document);
    if (!bytes)
        return bytes.failure();
    QSaveFile file(path);
    // Writing in place keeps the replace working where the system does not
    // allow a rename over an open file; a locked file still fails.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.value()) != bytes.value().size() || !file.commit())
        return Failure::technical(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return path;
}

Result<QString> writeToDocuments(const Document& document, const QString& fileName)
{
    // A fresh account may have no documents folder yet.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir().mkpath(folder))
        return Failure::technical(QStringLiteral("cannot make the documents folder %1").arg(folder));
    return writeFile(document, documentsPath(fileName));
}

QString jobName(const Document& document)
{
    // A print service takes a job's name of up to 255 bytes of UTF-8 and
    // no control characters; a longer name or one with them loses it. The
    // name is cut after the last whole character that fits.
    constexpr qsizetype limit = 255;
    QString name;
    qsizetype bytes = 0;
    for (const char32_t c : document.name.toUcs4()) {
        if (QChar::category(c) == QChar::Other_Control)
            continue;
        const QString one = QString::fromUcs4(&c, 1);
        const qsizetype size = one.toUtf8().size();
        if (bytes + size > limit)
            break;
        name += one;
        bytes += size;
    }
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("BelvoqPos") : name;
}

Status printDirect(const Document& document, const QString& printerName)
{
    if (printerName.isEmpty())
        return Failure::technical(QStringLiteral("no printer chosen"));
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        return Failure::technical(QStringLiteral("printer %1 not found").arg(printerName));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(jobName(document));
    return printDirect(document, printer);
}

Status printDirect(const Document& document, QPrinter& printer)
{
    auto info = print(document, printer);
    if (!info)
        return info.failure();
    return {};
}

int printCopies(int copies, const Builder& build, const Sender& send)
{
    int sent = 0;
    for (int i = 0; i < copies; ++i) {
        auto document = build();
        Status status = document ? send(document.value()) : Status(document.failure());
        if (!status) {
            const Failure& f = status.failure();
            const QString reason = f.subject.isEmpty() ? QString() : QStringLiteral(" (") + f.subject + QLatin1Char(')');
            qWarning().noquote() << QStringLiteral("خطأ في الطباعة: ") + f.detail + f.text + reason;
            continue;
        }
        ++sent;
    }
    return sent;
}

} // namespace doc::output
