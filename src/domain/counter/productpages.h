#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QCache>
#include <QString>
#include <QVariant>

#include <memory>

class SqlDb;

// The product lists of the selling screens (the product grid of the
// floating panel, the all-products list, the favourites): the active,
// visible products narrowed by a name, a category and the stock, in
// product-id order. A list of a whole catalogue is never read at once: its
// length is counted, and its rows are read a page at a time as they are
// shown. The purchase screen reads its lists the same way, without the
// stock filter.
namespace counter {

// The category entry that stands for every category.
inline const QString allCategories = QStringLiteral("الكل");

// Which products a list offers by their stock.
enum class StockFilter {
    Any,
    // Stock above 0, or a service (which keeps no stock).
    InStockOrService,
};

// The category a list is narrowed to.
class Category {
public:
    enum class Kind {
        All,    // every category
        Named,  // `classname` equal to the name (the empty text included)
        None,   // products without a category: `classname` null or empty
    };

    static Category all() { return Category(Kind::All, {}); }
    static Category named(const QString& name) { return Category(Kind::Named, name); }
    static Category none() { return Category(Kind::None, {}); }
    // The category of an entry of the category list by its `classname`:
    // "الكل" stands for all, a null value for the products without one.
    static Category ofEntry(const QVariant& classname);

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    // Whether a product of this `classname` belongs to the category.
    bool holds(const QVariant& classname) const;

    bool operator==(const Category& other) const { return m_kind == other.m_kind && m_name == other.m_name; }

private:
    Category(Kind kind, QString name) : m_kind(kind), m_name(std::move(name)) {}

    Kind m_kind;
    QString m_name;
};

// What a list shows: the active, visible products whose name contains the
// text (none given: every name), of the category, by the stock filter;
// only the favourites (`isfav` 1) when asked.
struct ProductQuery {
    QString text;
    Category category = Category::all();
    StockFilter stock = StockFilter::Any;
    bool favouritesOnly = false;
};

// A list read as it is shown. Opening it reads the ids of its products, in
// product-id order, from the lists' index alone; a row is read with the
// page of rows that holds it, the first time it is asked for, so that
// scrolling, and the jump from the first row to the last, read only the
// rows shown. The list keeps the products it was opened with: one changed
// meanwhile by another workstation shows as its page read it, one deleted
// shows as an empty row.
class ProductPages {
public:
    static constexpr int pageSize = 64;

    // An empty list.
    ProductPages();
    ProductPages(const ProductPages& other);
    ProductPages& operator=(const ProductPages& other);
    ProductPages(ProductPages&& other) noexcept = default;
    ProductPages& operator=(ProductPages&& other) noexcept = default;
    ~ProductPages();

    // Reads the products of the query; no row yet.
    static Result<ProductPages> open(SqlDb& db, const ProductQuery& query);

    const ProductQuery& query() const { return m_query; }
    int count() const { return int(m_ids.size()); }
    bool isEmpty() const { return m_ids.isEmpty(); }

    // The row at `index` (0 to count − 1); empty for a product deleted
    // since the list was opened.
    Result<Row> row(SqlDb& db, int index);

private:
    Status loadPage(SqlDb& db, int page);

    ProductQuery m_query;
    QList<qint64> m_ids;
    // The pages read, by number; the oldest are dropped past a few hundred
    // rows, so that scrolling through a catalogue keeps memory small.
    std::unique_ptr<QCache<int, Rows>> m_pages;
};

// Every row of a query, in product-id order: for the short lists (the
// favourites).
Result<Rows> productRows(SqlDb& db, const ProductQuery& query);

} // namespace counter
