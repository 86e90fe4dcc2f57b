#pragma once

#include "documents/common/printjob.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>

// A printer for tests: every job it is handed goes through the real print
// path (a QPrinter, page size and all) into a PDF file of its own, in
// order. A job can be made to fail, as a print service would.
namespace support {

class PdfPrinter {
public:
    PdfPrinter();

    // The record a test stores as its printer.
    static PrinterRecord record(const QString& url = QStringLiteral("test-pdf-printer"));

    // The sender to hand to a print routine in place of the print service.
    printjob::Sender sender();

    // Job n (1-based) and every later one fail without printing.
    void failFromJob(int n) { m_failFrom = n; }

    // The file of each job, in the order they came.
    const QStringList& files() const { return m_files; }
    // The printer each job was addressed to.
    const QStringList& printers() const { return m_printers; }
    // The text of job n (1-based) as pdftotext reads it.
    QString text(int n) const;

private:
    QTemporaryDir m_dir;
    QStringList m_files;
    QStringList m_printers;
    std::optional<int> m_failFrom;
    int m_jobs = 0;
};

} // namespace support
