#pragma once

#include <QList>
#include <QProcess>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A CUPS scheduler of the test's own, on a socket of its own in a folder
// of its own, started by the test and stopped with it: the program and its
// print engine ask it instead of the system's. Its queues print to nothing,
// and every job's document stays in its spool folder, to be read back.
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
    QString ppd() const;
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

    QTemporaryDir m_dir;
    QString m_socket;
    QProcess m_scheduler;
};

} // namespace support
