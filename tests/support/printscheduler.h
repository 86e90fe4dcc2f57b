#pragma once

#include <QImage>
#include <QList>
#include <QProcess>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A CUPS scheduler of the test's own, on a socket of its own in a folder
// of its own, started by the test and stopped with it: the program and its
// print engine ask it instead of the system's. Its queues print to nothing,
// and every job's document stays in its spool folder, to be read back; a
// queue of a raster driver writes what its filters made to a file instead.
namespace support {

// A driver of the test's own, as the text of a PPD: the resolutions it
// lists and its default, the papers it lists (in points) and whether it
// takes custom sizes, and the blank it leaves at each side of a paper.
struct TestDriver {
    QString model;
    QList<int> resolutions;
    int defaultResolution = 203;
    QList<QSizeF> papers;
    bool customSizes = false;
    double sideMargin = 0.0; // points
    // The driver of a label or roll printer that takes the page as the
    // scheduler's filters rasterise it (the paper placed and the page
    // painted at the driver's resolution), rather than the document itself.
    bool raster = false;
    QString ppd() const;
};

// The first page of a raster the filters made (CUPS or PWG raster), as a
// picture of its dots; a null image when the file holds none.
QImage rasterPage(const QString& path);
// The symbols a barcode reader finds on a picture, as "CODE-39:123".
QStringList barcodesOf(const QImage& picture);

// A driverless label printer on 127.0.0.1: an IPP Everywhere printer
// (ippeveprinter) of 203 dots with custom sizes up to 104 mm wide, taking
// PWG raster; each document it gets is kept in its folder.
class DriverlessPrinter {
public:
    DriverlessPrinter() = default;
    ~DriverlessPrinter();
    DriverlessPrinter(const DriverlessPrinter&) = delete;
    DriverlessPrinter& operator=(const DriverlessPrinter&) = delete;

    // Starts it; gives what went wrong, empty when it answers.
    QString start();
    // Ends it, as a printer switched off: nothing answers at its address.
    void stop();
    QString uri() const;
    // The last document it was sent, empty when none.
    QString lastDocument() const;
    // How many documents it was sent.
    int documents() const;

private:
    QTemporaryDir m_dir;
    int m_port = 0;
    QProcess m_bus;
    QProcess m_printer;
};

class PrintScheduler {
public:
    PrintScheduler() = default;
    ~PrintScheduler();
    PrintScheduler(const PrintScheduler&) = delete;
    PrintScheduler& operator=(const PrintScheduler&) = delete;

    // Starts it and points the process at it; gives what went wrong, empty
    // when it runs.
    QString start();
    void stop();

    // A queue that takes jobs, raw or with the driver; true when added.
    bool addQueue(const QString& name, const TestDriver* driver = nullptr, const QStringList& options = {});
    // A driverless queue of `printer`, its driver made by the scheduler from
    // what the printer says of itself; true when added.
    bool addDriverlessQueue(const QString& name, const DriverlessPrinter& printer);
    // Where a raster driver's queue writes what its filters made of its
    // last job.
    QString rasterOutput(const QString& queue) const;
    // Waits until the job is done (completed, cancelled or aborted); true
    // when it completed.
    bool waitCompleted(const QString& queue, int job) const;

    // A CUPS tool (lpadmin, cupsdisable, cupsenable, cupsreject ...) run
    // against this scheduler; true when it succeeded.
    bool run(const QString& tool, const QStringList& args);

    struct Job {
        int id = 0;
        QString title;
        int state = 0; // ipp_jstate_t
    };
    // Every job of the queue, finished ones too, oldest first.
    QList<Job> jobs(const QString& queue) const;
    // The document of a job as the scheduler spooled it.
    QString spooledDocument(int job) const;

    const QString& socket() const { return m_socket; }

private:
    bool write(const QString& name, const QString& text);

    // In a folder every user may pass through: the scheduler runs its
    // filters as a user of its own, and the tests' own temporary folder
    // may be closed to others.
    static QString folderTemplate();
    QTemporaryDir m_dir{folderTemplate()};
    QString m_socket;
    QProcess m_scheduler;
};

} // namespace support
