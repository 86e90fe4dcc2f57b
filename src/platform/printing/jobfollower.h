#pragma once

#include "base/result.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <vector>

// The jobs the print system took, followed for a short while on the UI
// thread without holding it. A job whose printer says it cannot print
// (switched off or out of reach, out of paper, jammed, a cover open, out of
// ink or ribbon), one not started by the bound, or one still printing then
// on a network printer that does not answer at its address, is told once
// through `notPrinting`, with the reason in the program's words. The job
// itself stays in its queue and prints when the printer is back.
namespace printqueue {

class JobFollower : public QObject {
    Q_OBJECT
public:
    // The one follower of the program, living on the UI thread.
    static JobFollower& instance();

    // Follows job `job` of queue `queueName`; `printerName` is the name the
    // user knows. Callable from any thread.
    void follow(const QString& queueName, const QString& printerName, int job);

    // How long a job may take to print before it is told, in milliseconds.
    void setBound(int ms) { m_boundMs = ms; }
    int bound() const { return m_boundMs; }

    // The jobs still followed.
    int following() const { return int(m_jobs.size()); }

    // The reason a printer gives in its state reasons ("media-empty-error",
    // "offline-report" ...), in the program's words; empty when it gives
    // none of those that stop it printing. `unreachable` also counts the
    // reason the print service gives while it cannot reach the printer.
    static QString stoppingReason(const QStringList& reasons, bool unreachable);

Q_SIGNALS:
    // A failure with the key `printNotOut`: the reason as its subject, the
    // printer's name as its detail. One for all the printer's jobs then
    // followed.
    void notPrinting(const Failure& failure);

private:
    struct Job {
        QString queue;
        QString printer;
        int id = 0;
        QElapsedTimer since;
    };

    JobFollower();
    void look();
    void tell(const Job& job, const QString& reason, const QString& serviceWords);
    // Asks the printer at its network address whether it is there; told as
    // switched off or out of reach when it does not answer.
    void reach(const QString& queue, const QString& device);

    std::vector<Job> m_jobs;
    QStringList m_reaching;
    QTimer m_timer;
    int m_boundMs = 8000;
};

} // namespace printqueue
