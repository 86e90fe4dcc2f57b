#pragma once

#include <QQueue>
#include <QString>

#include <functional>

// Scanned codes handled one at a time, in the order they arrived. A code
// that arrives while another is being handled (its question open, say)
// waits until that one is done, so two quick scans never test the stock
// against the same cart.
namespace counter {

class ScanQueue {
public:
    using Handler = std::function<void(const QString& code)>;

    explicit ScanQueue(Handler handler);

    // Queues the code, and handles it at once when nothing is running.
    void push(const QString& code);

    bool busy() const { return m_running; }
    int waiting() const { return int(m_pending.size()); }

private:
    Handler m_handler;
    QQueue<QString> m_pending;
    bool m_running = false;
};

} // namespace counter
