/*
 * Prints jobs through QPrinter into numbered PDF files in a temporary folder, logging file and
 * printer together so that both lists share their indexes.
 */
#include "support/pdfprinter.h"

#include "documents/engine/output.h"
#include "support/pdftools.h"

#include <QPrinter>

namespace support {

PdfPrinter::PdfPrinter() = default;

PrinterRecord PdfPrinter::record(const QString& url)
{
    PrinterRecord r;
    r.url = url;
    r.name = url;
    return r;
}

printjob::Sender PdfPrinter::sender()
{
    // The sender holds this, so the PdfPrinter must outlive it.
    return [this](const doc::Document& document, const PrinterRecord& printer) -> Status {
        ++m_jobs;
        // The count has already risen: failFromJob(2) lets job 1 print and refuses job 2.
        if (m_failFrom && m_jobs >= *m_failFrom)
            return Failure::technical(QStringLiteral("job %1 refused").arg(m_jobs));
        QPrinter device(QPrinter::HighResolution);
        device.setOutputFormat(QPrinter::PdfFormat);
        const QString file = m_dir.filePath(QStringLiteral("job%1.pdf").arg(m_jobs));
        device.setOutputFileName(file);
        if (Status s = doc::output::printDirect(document, device); !s)
            return s;
        m_files.append(file);
        m_printers.append(printer.url);
        return {};
    };
}

QString PdfPrinter::text(int n) const
{
    return n >= 1 && n <= m_files.size() ? pdfText(m_files.at(n - 1)) : QString();
}

} // namespace support
