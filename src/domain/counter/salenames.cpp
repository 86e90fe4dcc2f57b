#include "domain/counter/salenames.h"

#include "data/sqldb.h"
#include "data/searchindex.h"

#include <QByteArray>

#include <algorithm>
#include <functional>
#include <vector>

namespace counter::salenames {
namespace {

// ASCII letters in lower case; every other byte (UTF-8 sequences of the
// other letters included) as it is, as SQLite's LIKE compares them.
inline char folded(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

struct Names {
    QString path;
    qint64 version = -1;
    // Every name, folded, each followed by a NUL, in name order.
    QByteArray text;
    // Where each name begins in `text`, and its product.
    std::vector<qsizetype> starts;
    std::vector<qint64> ids;
};

Names& names()
{
    static Names n;
    return n;
}

Result<qint64> currentVersion(SqlDb& db)
{
    qint64 version = -1;
    Status read = db.streamData(QStringLiteral("SELECT version FROM ") + QLatin1String(startup::productNamesVersionTable)
                                    + QStringLiteral(" WHERE id = 1"),
                                {}, [&](const sqliteraw::Cells& c) {
                                    version = c.integer(0);
                                    return false;
                                });
    if (!read)
        return read.failure();
    if (version < 0)
        return Failure::technical(QStringLiteral("the product names counter has no row"));
    return version;
}

// The names in memory, read again when the file or its counter moved.
Result<const Names*> current(SqlDb& db)
{
    auto version = currentVersion(db);
    if (!version)
        return version.failure();
    Names& n = names();
    const QString path = SqlDb::boundPath();
    if (n.version == version.value() && n.path == path)
        return &n;

    Names fresh;
    fresh.path = path;
    fresh.version = version.value();
    // The name index of the selling screens gives them in order.
    Status read = db.streamData(QStringLiteral("SELECT product_id, product_name FROM products2 "
                                               "WHERE state = 0 AND visibl = 0 ORDER BY product_name, product_id"),
                                {}, [&](const sqliteraw::Cells& c) {
                                    const QByteArrayView name = c.utf8(1);
                                    fresh.ids.push_back(c.integer(0));
                                    fresh.starts.push_back(fresh.text.size());
                                    const qsizetype at = fresh.text.size();
                                    fresh.text.resize(at + name.size() + 1);
                                    char* out = fresh.text.data() + at;
                                    for (char ch : name)
                                        *out++ = folded(ch);
                                    *out = '\0';
                                    return true;
                                });
    if (!read)
        return read.failure();
    n = std::move(fresh);
    return &n;
}

} // namespace

Status find(SqlDb& db, const QString& text, const std::function<bool(qint64)>& each)
{
    QByteArray needle = text.toUtf8();
    if (needle.isEmpty() || needle.contains('\0'))
        return {};
    for (char& ch : needle)
        ch = folded(ch);
    auto found = current(db);
    if (!found)
        return found.failure();
    const Names& n = *found.value();
    const char* begin = n.text.constData();
    const char* end = begin + n.text.size();
    const char* from = begin;
    const std::boyer_moore_horspool_searcher searcher(needle.constBegin(), needle.constEnd());
    size_t entry = 0;
    while (from < end) {
        const char* hit = std::search(from, end, searcher);
        if (hit == end)
            break;
        const qsizetype at = hit - begin;
        // The name holding the hit: names never hold a NUL, so a hit lies
        // within one name.
        while (entry + 1 < n.starts.size() && n.starts[entry + 1] <= at)
            ++entry;
        if (!each(n.ids[entry]))
            break;
        // On to the next name.
        if (entry + 1 >= n.starts.size())
            break;
        ++entry;
        from = begin + n.starts[entry];
    }
    return {};
}

Status warm(SqlDb& db)
{
    auto found = current(db);
    if (!found)
        return found.failure();
    return {};
}

} // namespace counter::salenames
