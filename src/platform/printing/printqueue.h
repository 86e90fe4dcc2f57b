#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

// A printer queue of the print system, given a job through the system's
// own job interface (CUPS): what it prints a job at (resolution, paper,
// the blank it leaves at the paper's sides), and the job itself, of which
// the scheduler says whether it took it and, when it did not, why.
namespace printqueue {

// True where jobs go through the print system's job interface; elsewhere
// they go through Qt's print engine, and no queue opens.
bool available();

// The reason of a refusal with the print service's status `status` (an
// IPP status code) in the program's words, for the ones it knows; the
// scheduler's own text, `schedulerText`, for any other.
QString refusalReason(int status, const QString& schedulerText);

class Queue {
public:
    // The queue `queueName` (the stored printer's "url"), asked once for
    // everything a job on it needs. Fails with `printServiceDown` when the
    // print service does not answer, `printerNotInstalled` when it has no
    // such queue (asked again once a moment later, as while the scheduler
    // reloads), and `printerNotAccepting` when the queue refuses jobs;
    // the detail of each is `printerName`, the name the user knows.
    static Result<Queue> open(const QString& queueName, const QString& printerName);

    Queue(Queue&&) noexcept;
    Queue& operator=(Queue&&) noexcept;
    ~Queue();

    // The scheduler holds the queue's jobs: disabled, or stopped by itself
    // after a fault of the printer.
    bool paused() const;

    // The names of the jobs that wait in the queue while it is paused,
    // oldest first; none when it is not paused.
    QStringList waitingJobs() const;

    // The resolution a job on it is printed at, in dots per inch: the one
    // the queue's own options ask for (the user's defaults) when the queue
    // supports it (then asked for with the job too), else the queue's
    // default; `fallback` when it tells none.
    double dotsPerInch(double fallback);

    // Whether the queue takes a page of `size` points (whole points, as the
    // page is written): a paper it lists of that very size, else a custom
    // size of it when it takes custom sizes of that width and length, else
    // a listed paper within a millimetre, or one as wide and at least as
    // long for a roll. Gives the blank the printer leaves at each side of
    // that paper, in points, and keeps the paper for the job. Fails with
    // `printerRefusesPageSize` when the queue lists its papers and takes
    // none of this size; a queue that lists none takes any.
    Result<QMarginsF> paper(const QSizeF& size, bool roll);

    // Sends `pdf` as one job named `title`, on the paper last taken by
    // `paper` and at the resolution of `dotsPerInch`. Any refusal by the
    // scheduler fails with `printRefused`, its reason (refusalReason) as
    // its subject, and leaves no job behind; a queue missing while the
    // scheduler reloads is asked again once. A job the queue took while
    // it is paused, before the job or by now, waits in the queue: that
    // fails with `printerPaused`, nothing having come out yet. Any other
    // job taken is followed by the JobFollower.
    Status print(const QString& title, const QByteArray& pdf);

private:
    struct State;
    explicit Queue(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

} // namespace printqueue
