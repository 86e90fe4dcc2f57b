#pragma once

#include <QByteArrayView>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <string>

// Texts of many rows (dates, times, names) kept end to end in one buffer,
// each with its first 16 bytes as two numbers that compare as those bytes
// do: the reports order and compare a year's rows by them without reading
// the texts themselves, nor allocating one per row.
namespace reportdata {

struct PooledText {
    quint64 high = 0;
    quint64 low = 0;
    quint32 at = 0;
    quint32 size = 0;
};

// The key of a text that is not kept (yet).
inline PooledText orderKey(QByteArrayView text)
{
    unsigned char head[16] = {};
    // An empty text may have no data at all (a null pointer), which memcpy
    // may not be given even for no bytes.
    if (!text.isEmpty())
        std::memcpy(head, text.data(), size_t(std::min<qsizetype>(text.size(), 16)));
    PooledText key;
    key.high = qFromBigEndian<quint64>(head);
    key.low = qFromBigEndian<quint64>(head + 8);
    key.size = quint32(text.size());
    return key;
}

class TextPool {
public:
    PooledText keep(QByteArrayView text, const PooledText& key)
    {
        PooledText kept = key;
        kept.at = quint32(m_bytes.size());
        m_bytes.append(text.data(), size_t(text.size()));
        return kept;
    }
    PooledText keep(QByteArrayView text) { return keep(text, orderKey(text)); }
    QByteArrayView view(const PooledText& t) const { return QByteArrayView(m_bytes.data() + t.at, t.size); }

private:
    std::string m_bytes;
};

// Compares `a` (with its key) to the kept `b` as SQLite compares two texts:
// byte by byte, the shorter first when one begins the other.
inline int compareTexts(QByteArrayView a, const PooledText& aKey, const TextPool& pool, const PooledText& b)
{
    if (aKey.high != b.high)
        return aKey.high < b.high ? -1 : 1;
    if (aKey.low != b.low)
        return aKey.low < b.low ? -1 : 1;
    if (aKey.size <= 16 && b.size <= 16)
        return aKey.size == b.size ? 0 : (aKey.size < b.size ? -1 : 1);
    return a.compare(pool.view(b));
}

// Two kept texts of one pool.
inline int compareKept(const TextPool& pool, const PooledText& a, const PooledText& b)
{
    return compareTexts(pool.view(a), a, pool, b);
}

} // namespace reportdata
