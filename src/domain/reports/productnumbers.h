#pragma once

#include <QHash>

#include <algorithm>
#include <vector>

namespace reportdata {

// A value for each product number met: a plain table for the numbers a
// catalogue gives (small and dense, up to a million: a few MB at most), a
// hash for any other. A number never inserted gives `missing`.
template <typename T>
class ByProductNumber {
public:
    explicit ByProductNumber(T missing = T{}) : m_missing(missing) {}

    T value(qint64 id) const
    {
        if (id >= 0 && id < qint64(m_dense.size()))
            return m_dense[size_t(id)];
        if (id >= 0 && id < denseLimit)
            return m_missing;
        return m_sparse.value(id, m_missing);
    }

    void insert(qint64 id, T value)
    {
        if (id >= 0 && id < denseLimit) {
            if (id >= qint64(m_dense.size()))
                m_dense.resize(std::min<size_t>(std::max(size_t(id) + 1, m_dense.size() * 2), size_t(denseLimit)), m_missing);
            m_dense[size_t(id)] = value;
        } else {
            m_sparse.insert(id, value);
        }
    }

private:
    static constexpr qint64 denseLimit = qint64(1) << 20;
    T m_missing;
    std::vector<T> m_dense;
    QHash<qint64, T> m_sparse;
};

} // namespace reportdata
