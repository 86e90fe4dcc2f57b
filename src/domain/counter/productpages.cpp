#include "domain/counter/productpages.h"

#include "data/likepattern.h"
#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"

#include <algorithm>
#include <vector>

namespace counter {
namespace {

// Pages kept in memory: some four thousand rows.
constexpr int keptPages = 64;

struct Where {
    QString sql;
    QVariantList args;
};

// The conditions of a query, joined with AND. Each column they read is in
// the lists' index, so that counting a list never reads a product row.
Where whereOf(const ProductQuery& query)
{
    Where w;
    w.sql = catalogue::where::sellable;
    if (query.favouritesOnly)
        w.sql += QStringLiteral(" AND isfav = 1");
    if (!query.text.isEmpty()) {
        w.sql += QStringLiteral(" AND ") + likepattern::contains(QStringLiteral("product_name"));
        w.args << likepattern::anywhere(query.text);
    }
    switch (query.category.kind()) {
    case Category::Kind::All:
        break;
    case Category::Kind::Named:
        w.sql += QStringLiteral(" AND classname = ?");
        w.args << query.category.name();
        break;
    case Category::Kind::None:
        w.sql += QStringLiteral(" AND (classname IS NULL OR classname = '')");
        break;
    }
    if (query.stock == StockFilter::InStockOrService)
        w.sql += QStringLiteral(" AND ") + catalogue::where::inStockOrService;
    return w;
}

// Puts the ids in order. They come in the order of the index of names;
// ids given one by one to new products lie close together, so marking
// them on a line of flags is quicker than sorting them.
void sortIds(QList<qint64>& ids)
{
    if (ids.isEmpty())
        return;
    const auto [low, high] = std::minmax_element(ids.cbegin(), ids.cend());
    const qint64 span = *high - *low + 1;
    if (*low < 0 || span > 4 * qint64(ids.size()) + 4096) {
        std::sort(ids.begin(), ids.end());
        return;
    }
    const qint64 base = *low;
    std::vector<bool> present(size_t(span), false);
    for (qint64 id : ids)
        present[size_t(id - base)] = true;
    qsizetype at = 0;
    for (qint64 i = 0; i < span; ++i) {
        if (present[size_t(i)])
            ids[at++] = base + i;
    }
    ids.resize(at);
}

// The ids of a list's products in one pass over the lists' index: the
// file hands them over as one text, far quicker than a row per product.
Result<QList<qint64>> idsOf(SqlDb& db, const ProductQuery& query)
{
    const Where w = whereOf(query);
    auto rows = db.readData(
        QStringLiteral("SELECT count(*) AS n, group_concat(product_id) AS ids FROM products2 WHERE ") + w.sql, w.args);
    if (!rows)
        return rows.failure();
    const Row row = rows.value().value(0);
    const qint64 count = row.integer(QStringLiteral("n"));
    const QString text = row.text(QStringLiteral("ids"));
    QList<qint64> ids;
    ids.reserve(count);
    qint64 id = 0;
    bool inNumber = false;
    for (const QChar c : text) {
        if (c.isDigit()) {
            id = id * 10 + c.digitValue();
            inNumber = true;
        } else if (inNumber) {
            ids.append(id);
            id = 0;
            inNumber = false;
        }
    }
    if (inNumber)
        ids.append(id);
    if (ids.size() != count)
        return Failure::technical(QStringLiteral("product list: %1 ids read of %2").arg(ids.size()).arg(count));
    sortIds(ids);
    return ids;
}

} // namespace

Category Category::ofEntry(const QVariant& classname)
{
    if (classname.isNull())
        return none();
    const QString name = classname.toString();
    return name == allCategories ? all() : named(name);
}

bool Category::holds(const QVariant& classname) const
{
    switch (m_kind) {
    case Kind::All:
        return true;
    case Kind::Named:
        return !classname.isNull() && classname.toString() == m_name;
    case Kind::None:
        return classname.isNull() || classname.toString().isEmpty();
    }
    return false;
}

ProductPages::ProductPages()
    : m_pages(std::make_unique<QCache<int, Rows>>(keptPages))
{
}

ProductPages::ProductPages(const ProductPages& other)
    : m_query(other.m_query)
    , m_ids(other.m_ids)
    , m_pages(std::make_unique<QCache<int, Rows>>(keptPages))
{
    for (int key : other.m_pages->keys())
        m_pages->insert(key, new Rows(*other.m_pages->object(key)));
}

ProductPages& ProductPages::operator=(const ProductPages& other)
{
    if (this != &other) {
        ProductPages copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ProductPages::~ProductPages() = default;

Result<ProductPages> ProductPages::open(SqlDb& db, const ProductQuery& query)
{
    ProductPages pages;
    pages.m_query = query;
    auto ids = idsOf(db, query);
    if (!ids)
        return ids.failure();
    pages.m_ids = std::move(ids.value());
    return pages;
}

Result<Row> ProductPages::row(SqlDb& db, int index)
{
    if (index < 0 || index >= count())
        return Row();
    const int page = index / pageSize;
    if (!m_pages->contains(page)) {
        if (Status loaded = loadPage(db, page); !loaded)
            return loaded.failure();
    }
    const Rows* rows = m_pages->object(page);
    const int at = index % pageSize;
    return at < rows->size() ? rows->at(at) : Row();
}

Status ProductPages::loadPage(SqlDb& db, int page)
{
    const int first = page * pageSize;
    const int size = std::min(pageSize, count() - first);
    QString marks;
    QVariantList args;
    for (int i = 0; i < size; ++i) {
        marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        args << m_ids.at(first + i);
    }
    auto rows = db.readData(QStringLiteral("SELECT * FROM products2 WHERE product_id IN (") + marks
                                + QStringLiteral(") ORDER BY product_id"),
                            args);
    if (!rows)
        return rows.failure();
    // Each place keeps its product; one deleted since the list was read
    // leaves its place empty.
    auto* kept = new Rows(size);
    int next = 0;
    for (const Row& row : rows.value()) {
        const qint64 id = row.integer(QStringLiteral("product_id"));
        while (next < size && m_ids.at(first + next) < id)
            ++next;
        if (next < size && m_ids.at(first + next) == id)
            (*kept)[next++] = row;
    }
    m_pages->insert(page, kept);
    return {};
}

Result<Rows> productRows(SqlDb& db, const ProductQuery& query)
{
    const Where w = whereOf(query);
    return db.readData(QStringLiteral("SELECT * FROM products2 WHERE ") + w.sql + QStringLiteral(" ORDER BY product_id"),
                       w.args);
}

} // namespace counter
