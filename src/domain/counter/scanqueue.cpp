#include "domain/counter/scanqueue.h"

namespace counter {

ScanQueue::ScanQueue(Handler handler)
    : m_handler(std::move(handler))
{
}

void ScanQueue::push(const QString& code, Origin origin)
{
    m_pending.enqueue({code, origin});
    if (m_running)
        return;
    m_running = true;
    // The handler may open a dialog whose event loop delivers more scans:
    // they land in the queue and are taken here once it returns.
    while (!m_pending.isEmpty()) {
        const auto [next, from] = m_pending.dequeue();
        m_origin = from;
        try {
            m_handler(next);
        } catch (...) {
            m_running = false;
            throw;
        }
    }
    m_running = false;
}

} // namespace counter
