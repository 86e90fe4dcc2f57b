#pragma once

#include <QQueue>
#include <QString>

#include <functional>
#include <utility>

// Scanned codes handled one at a time, in the order they arrived. A code
// that arrives while another is being handled (its question open, say)
// waits until that one is done, so two quick scans never test the stock
// against the same cart.
namespace counter {

class ScanQueue {
public:
    using Handler = std::function<void(const QString& code)>;
    // Where a code came from: the barcode reader, or the screen's search
    // field (its Enter).
    enum class Origin { Reader, SearchField };

    explicit ScanQueue(Handler handler);

    // Queues the code, and handles it at once when nothing is running.
    void push(const QString& code, Origin origin = Origin::Reader);

    bool busy() const { return m_running; }
    int waiting() const { return int(m_pending.size()); }
    // Where the code being handled came from.
    Origin origin() const { return m_origin; }

private:
    Handler m_handler;
    QQueue<std::pair<QString, Origin>> m_pending;
    Origin m_origin = Origin::Reader;
    bool m_running = false;
};

} // namespace counter
