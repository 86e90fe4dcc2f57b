#include "domain/reports/profit.h"

#include "data/sqldb.h"
#include "domain/catalogue/namelists.h"
#include "domain/reports/costofgoods.h"
#include "domain/reports/productnumbers.h"
#include "domain/reports/reportsql.h"
#include "domain/reports/textorder.h"
#include "domain/sales/salecodes.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace reportdata {
namespace {

using reportsql::number;

QString live()
{
    return sales::codes::liveInvoice(QStringLiteral("f"));
}

Failure lineWithoutProduct()
{
    return Failure::technical(QStringLiteral("a sale line of the period has no product number"));
}

// One sum over the period, ?1 and ?2 bound.
Result<double> sumOf(SqlDb& db, const QString& sql, const QVariantList& args)
{
    double sum = 0;
    const Status read = db.streamData(sql, args, [&](const sqliteraw::Cells& c) {
        sum = c.real(0);
        return false;
    });
    if (!read)
        return read.failure();
    return sum;
}

Result<double> liveDiscounts(SqlDb& db, const Period& period)
{
    return sumOf(db,
                 QStringLiteral("SELECT TOTAL(%1) FROM fact f WHERE f.date BETWEEN ?1 AND ?2 AND %2")
                     .arg(number(QStringLiteral("f.rimis")), live()),
                 {period.from, period.to});
}

// The live sales returns of the period, as the amounts they gave back.
QString liveReturns()
{
    return QStringLiteral("FROM freturn r WHERE r.date BETWEEN ?1 AND ?2 AND COALESCE(r.state, 0) = 0");
}

// The condition that the product `p` is of the category bound as ?3, or of
// none when there is no category.
QString ofCategory(const std::optional<QString>& category)
{
    return category ? QStringLiteral("(p.product_id IS NOT NULL AND p.classname = ?3)")
                    : QStringLiteral("(p.product_id IS NOT NULL AND %1)").arg(catalogue::noCategorySql(QStringLiteral("p.classname")));
}

QVariantList categoryArgs(const Period& period, const std::optional<QString>& category)
{
    QVariantList args{period.from, period.to};
    if (category)
        args.append(*category);
    return args;
}

// The period's live lines as they come off the invoices' date index, no
// sort: each report gathers them itself. A line's product number is none
// when it is no whole number, so that it names no product.
QString streamedLines(const QString& columns)
{
    return QStringLiteral("SELECT %1 FROM fact f JOIN saledprod l ON l.fact_id = f.fact_id "
                          "WHERE f.date BETWEEN ?1 AND ?2 AND %2")
        .arg(columns, live());
}

QString lineProduct()
{
    return QStringLiteral("CASE WHEN typeof(l.product_id) = 'integer' THEN l.product_id END");
}

// Positions by product number; -1 for none.
class ProductIndex : public ByProductNumber<int> {
public:
    ProductIndex() : ByProductNumber<int>(-1) {}
};

// A product's lines summed, with its first line: the one that comes first
// by the report's order, whose name, price, date and time the row shows.
struct ProductGroup {
    qint64 id = 0;
    qint64 factId = 0; // of the first line
    qint64 lineRow = 0;
    PooledText date;
    PooledText time;
    PooledText lineName; // UTF-8, as the line holds it
    double prix = 0;
    double q = 0;
    double t = 0;
};

// What a report reads of a product after its lines: what follows the
// line's name, the category and the base cost.
struct GroupProduct {
    QString unit;
    QString calss;
    double baseCost = 0;
    bool found = false;
};

// The orders a product's first line is taken by.
enum class FirstBy {
    DateTime, // the invoice's date, its time, then the invoice's and the line's numbers
    Invoice,  // the invoice's number, then the line's
};

// The products of a report's lines, in the order each is first met.
class ProductGroups {
public:
    explicit ProductGroups(FirstBy order) : m_order(order) {}

    // One line: its product, its invoice's date, time and number, its row
    // number, its name, unit price, quantity and amount.
    void add(qint64 id, QByteArrayView date, QByteArrayView time, qint64 factId, qint64 lineRow, QByteArrayView name,
             double prix, double q, double t)
    {
        const int at = m_index.value(id);
        ProductGroup* g;
        PooledText dateKey;
        PooledText timeKey;
        if (at < 0) {
            m_index.insert(id, int(m_groups.size()));
            g = &m_groups.emplace_back();
            g->id = id;
            if (m_order == FirstBy::DateTime) {
                dateKey = orderKey(date);
                timeKey = orderKey(time);
            }
        } else {
            g = &m_groups[size_t(at)];
            if (m_order == FirstBy::DateTime) {
                dateKey = orderKey(date);
                const int d = compareTexts(date, dateKey, m_texts, g->date);
                bool earlier = d < 0;
                if (d == 0) {
                    timeKey = orderKey(time);
                    const int t = compareTexts(time, timeKey, m_texts, g->time);
                    earlier = t < 0 || (t == 0 && (factId != g->factId ? factId < g->factId : lineRow < g->lineRow));
                }
                if (!earlier) {
                    g->q += q;
                    g->t += t;
                    return;
                }
                if (d != 0)
                    timeKey = orderKey(time);
            } else if (factId != g->factId ? factId > g->factId : lineRow >= g->lineRow) {
                g->q += q;
                g->t += t;
                return;
            }
        }
        g->date = m_order == FirstBy::DateTime ? m_texts.keep(date, dateKey) : m_texts.keep(date);
        g->time = m_order == FirstBy::DateTime ? m_texts.keep(time, timeKey) : m_texts.keep(time);
        g->lineName = m_texts.keep(name);
        g->factId = factId;
        g->lineRow = lineRow;
        g->prix = prix;
        g->q += q;
        g->t += t;
    }

    // The product of a group, to fill as its product is read.
    GroupProduct* product(qint64 id)
    {
        const int at = m_index.value(id);
        if (at < 0)
            return nullptr;
        if (m_products.size() != m_groups.size())
            m_products.resize(m_groups.size());
        return &m_products[size_t(at)];
    }

    // The groups by their first lines, each with its product.
    struct Row {
        const ProductGroup* group;
        const GroupProduct* product;
    };
    std::vector<Row> ordered()
    {
        m_products.resize(m_groups.size());
        std::vector<Row> rows;
        rows.reserve(m_groups.size());
        for (size_t i = 0; i < m_groups.size(); ++i)
            rows.push_back({&m_groups[i], &m_products[i]});
        const FirstBy order = m_order;
        const TextPool& texts = m_texts;
        std::sort(rows.begin(), rows.end(), [order, &texts](const Row& x, const Row& y) {
            const ProductGroup& a = *x.group;
            const ProductGroup& b = *y.group;
            if (order == FirstBy::DateTime) {
                if (const int d = compareTexts(texts.view(a.date), a.date, texts, b.date); d != 0)
                    return d < 0;
                if (const int t = compareTexts(texts.view(a.time), a.time, texts, b.time); t != 0)
                    return t < 0;
            }
            return a.factId != b.factId ? a.factId < b.factId : a.lineRow < b.lineRow;
        });
        return rows;
    }

    QByteArrayView text(const PooledText& t) const { return m_texts.view(t); }
    qsizetype size() const { return qsizetype(m_groups.size()); }

private:
    FirstBy m_order;
    ProductIndex m_index;
    std::vector<ProductGroup> m_groups;
    std::vector<GroupProduct> m_products;
    TextPool m_texts;
};

// The products of `groups` read once: `columns` give what follows the
// line's name, the category and the base cost of `p`. The catalogue is
// read from end to end in the order it is stored: a few tens of
// milliseconds for a hundred thousand products, where looking up each of
// a year's products one by one costs many times that.
Status readGroupProducts(SqlDb& db, const QString& columns, ProductGroups& groups)
{
    if (groups.size() == 0)
        return {};
    return db.streamData(QStringLiteral("SELECT p.product_id, %1 FROM products2 p").arg(columns), {},
                         [&](const sqliteraw::Cells& c) {
                             if (GroupProduct* p = groups.product(c.integer(0))) {
                                 p->unit = c.text(1);
                                 p->calss = c.text(2);
                                 p->baseCost = c.real(3);
                                 p->found = true;
                             }
                             return true;
                         });
}

// The rows of the report, each product costed once on its summed quantity
// at `fixedCutoff` or, without one, at the date of its first line.
void costProducts(ProductGroups& groups, const PurchaseCosts& costs, const QString* fixedCutoff, ProductProfits& out)
{
    const QByteArray fixed = fixedCutoff ? fixedCutoff->toUtf8() : QByteArray();
    const std::vector<ProductGroups::Row> rows = groups.ordered();
    out.rows.resize(qsizetype(rows.size()));
    ProductProfit* r = out.rows.data();
    for (const ProductGroups::Row& row : rows) {
        const ProductGroup& g = *row.group;
        const QByteArrayView date = groups.text(g.date);
        r->id = g.id;
        r->name = QString::fromUtf8(groups.text(g.lineName)) + row.product->unit;
        r->prix = g.prix;
        r->qunt = g.q;
        r->total = g.t;
        r->date = QString::fromUtf8(date);
        r->time = QString::fromUtf8(groups.text(g.time));
        r->calss = row.product->calss;
        r->totalcost = costs.costAt(g.id, fixedCutoff ? QByteArrayView(fixed) : date, g.q, row.product->baseCost);
        r->arbah = r->total - r->totalcost;
        out.profit += r->arbah;
        ++r;
    }
}

// The columns a line gives ProductGroups::add, from 0.
QString groupLineColumns()
{
    return QStringLiteral("%1, f.date, f.time, f.fact_id, l.rowid, l.product_name, %2, %3, %4")
        .arg(lineProduct(), number(QStringLiteral("l.product_price")), number(QStringLiteral("l.product_quantity")),
             number(QStringLiteral("l.price_total")));
}

void addGroupLine(ProductGroups& groups, const sqliteraw::Cells& c)
{
    groups.add(c.integer(0), c.utf8(1), c.utf8(2), c.integer(3), c.integer(4), c.utf8(5), c.real(6), c.real(7), c.real(8));
}

} // namespace

Result<ProductProfits> profitByProduct(SqlDb& db, const Period& period)
{
    ProductProfits out;
    if (period.from.isEmpty() || period.to.isEmpty())
        return out;
    const Result<PurchaseCosts> costsRead = PurchaseCosts::load(db, period.to);
    if (!costsRead)
        return costsRead.failure();
    const PurchaseCosts& costs = costsRead.value();
    ProductGroups groups(FirstBy::DateTime);
    // The discounts of the invoices listed, each invoice's once: those
    // with lines.
    QSet<qint64> invoices;
    qint64 lastInvoice = 0;
    bool bad = false;
    const QString sql = streamedLines(groupLineColumns() + QStringLiteral(", %1").arg(number(QStringLiteral("f.rimis"))));
    const Status read = db.streamData(sql, {period.from, period.to}, [&](const sqliteraw::Cells& c) {
        if (c.isNull(0)) {
            bad = true;
            return false;
        }
        addGroupLine(groups, c);
        const qint64 invoice = c.integer(3);
        if ((invoices.isEmpty() || invoice != lastInvoice) && !invoices.contains(invoice)) {
            invoices.insert(invoice);
            out.discount += c.real(9);
        }
        lastInvoice = invoice;
        return true;
    });
    if (!read)
        return read.failure();
    if (bad)
        return lineWithoutProduct();
    // The unit trimmed of its blanks; a product that is gone keeps its
    // line's name alone.
    const Status products = readGroupProducts(
        db,
        QStringLiteral("CASE WHEN TRIM(COALESCE(p.price_unit, '')) = '' THEN '' ELSE '[' || TRIM(p.price_unit) || ']' END, "
                       "COALESCE(CAST(p.classname AS TEXT), ''), %1")
            .arg(number(QStringLiteral("p.price_cost"))),
        groups);
    if (!products)
        return products.failure();
    costProducts(groups, costs, &period.to, out);

    auto returns = sumOf(db, QStringLiteral("SELECT ") + reportsql::basketReturnsMargin(), {period.from, period.to});
    if (!returns)
        return returns.failure();
    out.returns = returns.value();
    return out;
}

namespace {

// An invoice of the one-category report: the sums its header discount is
// shared by.
struct InvoiceShare {
    qint64 id = 0;
    double header = 0;    // the invoice's whole discount
    double lines = 0;     // its lines' own discounts
    double amounts = 0;   // its lines' amounts
    double mine = 0;      // the category's lines' discounts
    double myAmounts = 0; // and amounts
    bool has = false;     // a line of the category
};

} // namespace

Result<ProductProfits> profitOfCategory(SqlDb& db, const Period& period, const std::optional<QString>& category)
{
    ProductProfits out;
    const QVariantList args = categoryArgs(period, category);
    const Result<PurchaseCosts> costsRead = PurchaseCosts::load(db, period.to);
    if (!costsRead)
        return costsRead.failure();
    const PurchaseCosts& costs = costsRead.value();

    // The category's products, read once; each line is then told apart by
    // its number alone.
    ProductIndex ofTheCategory;
    const Status members = db.streamData(QStringLiteral("SELECT p.product_id FROM products2 p WHERE %1").arg(ofCategory(category)),
                                         category ? args : QVariantList{},
                                         [&](const sqliteraw::Cells& c) {
                                             ofTheCategory.insert(c.integer(0), 1);
                                             return true;
                                         });
    if (!members)
        return members.failure();

    // One pass over the period's lines: the category's products, and each
    // invoice's sums for the category's share of its discount.
    ProductGroups groups(FirstBy::Invoice);
    std::vector<InvoiceShare> invoices;
    QHash<qint64, int> invoiceAt;
    int current = -1;
    const QString sql = streamedLines(groupLineColumns() + QStringLiteral(", %1, %2 * %3")
                                                                .arg(number(QStringLiteral("f.rimis")), number(QStringLiteral("l.rimis")),
                                                                     number(QStringLiteral("l.product_quantity"))));
    const Status read = db.streamData(sql, {period.from, period.to}, [&](const sqliteraw::Cells& c) {
        const qint64 factId = c.integer(3);
        if (current < 0 || invoices[size_t(current)].id != factId) {
            const auto at = invoiceAt.constFind(factId);
            if (at == invoiceAt.constEnd()) {
                current = int(invoices.size());
                invoiceAt.insert(factId, current);
                invoices.push_back({factId, c.real(9)});
            } else {
                current = *at;
            }
        }
        InvoiceShare& inv = invoices[size_t(current)];
        const double discount = c.real(10);
        const double amount = c.real(8);
        inv.lines += discount;
        inv.amounts += amount;
        if (!c.isNull(0) && ofTheCategory.value(c.integer(0)) > 0) {
            inv.mine += discount;
            inv.myAmounts += amount;
            inv.has = true;
            addGroupLine(groups, c);
        }
        return true;
    });
    if (!read)
        return read.failure();
    const Status products = readGroupProducts(
        db,
        reportsql::nameWithUnit(QStringLiteral("''"), QStringLiteral("p.price_unit")) +
            QStringLiteral(", COALESCE(CAST(p.classname AS TEXT), ''), %1").arg(number(QStringLiteral("p.price_cost"))),
        groups);
    if (!products)
        return products.failure();
    costProducts(groups, costs, nullptr, out);

    // The category's discount: its lines' own, and of each invoice's header
    // discount (its whole discount less its lines') the part of the
    // category's line amounts in the invoice's; by invoice number.
    std::sort(invoices.begin(), invoices.end(), [](const InvoiceShare& a, const InvoiceShare& b) { return a.id < b.id; });
    double discount = 0;
    for (const InvoiceShare& inv : invoices) {
        if (!inv.has)
            continue;
        discount += inv.mine + (inv.amounts != 0 ? (inv.header - inv.lines) * inv.myAmounts / inv.amounts : 0.0);
    }
    out.discount = discount;

    auto returns = sumOf(db, QStringLiteral("SELECT ") + reportsql::basketReturnsMargin(ofCategory(category)), args);
    if (!returns)
        return returns.failure();
    out.returns = returns.value();
    return out;
}

Result<QList<std::optional<QString>>> productCategories(SqlDb& db)
{
    return db.readInto<std::optional<QString>>(
        QStringLiteral("SELECT CASE WHEN %1 THEN NULL ELSE CAST(classname AS TEXT) END AS name FROM products2 "
                       "GROUP BY name ORDER BY MIN(product_id)")
            .arg(catalogue::noCategorySql()),
        {}, [](const sqliteraw::Cells& c) { return c.isNull(0) ? std::nullopt : std::optional<QString>(c.text(0)); });
}

Result<QList<CategoryProfit>> profitByCategory(SqlDb& db, const Period& period)
{
    const Result<PurchaseCosts> costsRead = PurchaseCosts::load(db, period.to);
    if (!costsRead)
        return costsRead.failure();
    const PurchaseCosts& costs = costsRead.value();
    // Each product's category and base cost, read once: a line then needs
    // nothing but its product's number.
    struct Product {
        int category = 0;
        double baseCost = 0;
    };
    struct Category {
        CategoryProfit sums;
        qint64 factId = 0; // its first line, by invoice number then line
        qint64 lineRow = 0;
        bool met = false;
    };
    ProductIndex productAt;
    std::vector<Product> products;
    std::vector<Category> categories;
    {
        QHash<QString, int> named;
        const Status read = db.streamData(
            QStringLiteral("SELECT product_id, CASE WHEN %1 THEN ?1 ELSE CAST(classname AS TEXT) END, %2 FROM products2")
                .arg(catalogue::noCategorySql(), number(QStringLiteral("price_cost"))),
            {unclassified}, [&](const sqliteraw::Cells& c) {
                const QString name = c.text(1);
                auto at = named.constFind(name);
                if (at == named.constEnd()) {
                    at = named.insert(name, int(categories.size()));
                    categories.push_back({CategoryProfit{name}});
                }
                productAt.insert(c.integer(0), int(products.size()));
                products.push_back(Product{*at, c.real(2)});
                return true;
            });
        if (!read)
            return read.failure();
    }
    const QString sql = streamedLines(QStringLiteral("%1, f.date, f.fact_id, l.rowid, %2, %3")
                                          .arg(lineProduct(), number(QStringLiteral("l.product_quantity")),
                                               number(QStringLiteral("l.price_total"))));
    // A line's cost and sums, in the order of the read.
    const auto book = [&](qint64 id, const Product& product, QByteArrayView date, double q, double total, qint64 factId,
                          qint64 lineRow) {
        const double cost = costs.costAt(id, date, q, product.baseCost);
        Category& g = categories[size_t(product.category)];
        if (!g.met || factId < g.factId || (factId == g.factId && lineRow < g.lineRow)) {
            g.factId = factId;
            g.lineRow = lineRow;
            g.met = true;
        }
        g.sums.totalcost += cost;
        g.sums.total += total;
        g.sums.arbah += total - cost;
        g.sums.qunt += q;
    };
    // Each line is costed a few lines after it is read, its product's
    // purchase lines asked of the memory as it is read: the costing of a
    // year's lines, each of any product, then waits for no memory. The
    // lines still add up in the order of the read.
    struct Pending {
        qint64 id;
        const Product* product;
        double q;
        double total;
        qint64 factId;
        qint64 lineRow;
        qsizetype dateSize;
        char date[16];
    };
    constexpr size_t window = 16;
    std::array<Pending, window> pending;
    size_t oldest = 0;
    size_t waiting = 0;
    const auto bookOldest = [&] {
        const Pending& p = pending[oldest];
        book(p.id, *p.product, QByteArrayView(p.date, p.dateSize), p.q, p.total, p.factId, p.lineRow);
        oldest = (oldest + 1) % window;
        --waiting;
    };
    const Status read = db.streamData(sql, {period.from, period.to}, [&](const sqliteraw::Cells& c) {
        if (c.isNull(0))
            return true;
        const qint64 id = c.integer(0);
        const int at = productAt.value(id);
        if (at < 0)
            return true; // gone: counted nowhere
        const Product* product = &products[size_t(at)];
        const QByteArrayView date = c.utf8(1);
        if (date.size() > qsizetype(sizeof(Pending::date))) {
            while (waiting > 0)
                bookOldest();
            book(id, *product, date, c.real(4), c.real(5), c.integer(2), c.integer(3));
            return true;
        }
        costs.prefetch(id);
        if (waiting == window)
            bookOldest();
        Pending& p = pending[(oldest + waiting) % window];
        p = Pending{id, product, c.real(4), c.real(5), c.integer(2), c.integer(3), date.size(), {}};
        std::memcpy(p.date, date.data(), size_t(date.size()));
        ++waiting;
        return true;
    });
    if (!read)
        return read.failure();
    while (waiting > 0)
        bookOldest();
    std::vector<const Category*> met;
    for (const Category& g : categories)
        if (g.met)
            met.push_back(&g);
    std::sort(met.begin(), met.end(), [](const Category* a, const Category* b) {
        return a->factId != b->factId ? a->factId < b->factId : a->lineRow < b->lineRow;
    });
    QList<CategoryProfit> out;
    out.reserve(qsizetype(met.size()));
    for (const Category* g : met)
        out.append(g->sums);
    return out;
}

Result<SalesAndProfit> salesAndProfit(SqlDb& db, const Period& period)
{
    SalesAndProfit out;
    const Result<PurchaseCosts> costsRead = PurchaseCosts::load(db, period.to);
    if (!costsRead)
        return costsRead.failure();
    const PurchaseCosts& costs = costsRead.value();
    // Each product's lines summed, with the date of its first invoice by
    // number; the products that still exist are read once after.
    ProductGroups groups(FirstBy::Invoice);
    const QString sql = streamedLines(QStringLiteral("%1, f.date, f.fact_id, %2, %3")
                                          .arg(lineProduct(), number(QStringLiteral("l.product_quantity")),
                                               number(QStringLiteral("l.price_total"))));
    const Status read = db.streamData(sql, {period.from, period.to}, [&](const sqliteraw::Cells& c) {
        if (!c.isNull(0))
            groups.add(c.integer(0), c.utf8(1), {}, c.integer(2), 0, {}, 0, c.real(3), c.real(4));
        return true;
    });
    if (!read)
        return read.failure();
    const Status products =
        readGroupProducts(db, QStringLiteral("'', '', %1").arg(number(QStringLiteral("p.price_cost"))), groups);
    if (!products)
        return products.failure();
    std::vector<ProductGroups::Row> rows = groups.ordered();
    std::sort(rows.begin(), rows.end(), [](const ProductGroups::Row& a, const ProductGroups::Row& b) { return a.group->id < b.group->id; });
    for (const ProductGroups::Row& row : rows) {
        if (!row.product->found)
            continue; // gone
        const ProductGroup& g = *row.group;
        const double cost = costs.costAt(g.id, groups.text(g.date), g.q, row.product->baseCost);
        out.cost += cost;
        out.sales += g.t;
        out.quantity += g.q;
        out.profit += g.t - cost;
    }
    auto discount = liveDiscounts(db, period);
    if (!discount)
        return discount.failure();
    out.discount = discount.value();
    auto expenses = sumOf(db, QStringLiteral("SELECT TOTAL(%1) FROM Masrofat WHERE date BETWEEN ?1 AND ?2")
                                  .arg(number(QStringLiteral("amount"))),
                          {period.from, period.to});
    if (!expenses)
        return expenses.failure();
    out.expenses = expenses.value();
    auto returns = sumOf(db, QStringLiteral("SELECT ") + reportsql::basketReturnsMargin(), {period.from, period.to});
    if (!returns)
        return returns.failure();
    out.returns = returns.value();
    return out;
}

Result<QList<InvoiceProfit>> profitByInvoice(SqlDb& db, const Period& period)
{
    const Result<PurchaseCosts> costsRead = PurchaseCosts::load(db, period.to);
    if (!costsRead)
        return costsRead.failure();
    const PurchaseCosts& costs = costsRead.value();
    // Every product's base cost, read once from end to end: a line then
    // needs nothing but its product's number (a product that is gone
    // costs 0 a unit).
    ProductIndex productAt;
    std::vector<double> baseCosts;
    const Status catalogue = db.streamData(
        QStringLiteral("SELECT product_id, %1 FROM products2").arg(number(QStringLiteral("price_cost"))), {},
        [&](const sqliteraw::Cells& c) {
            productAt.insert(c.integer(0), int(baseCosts.size()));
            baseCosts.push_back(c.real(1));
            return true;
        });
    if (!catalogue)
        return catalogue.failure();
    // The invoices as their date index gives them, each with its client
    // and then its lines; put in number order after.
    const QString sql =
        QStringLiteral("SELECT f.fact_id, f.amil_id, COALESCE(f.date, ''), COALESCE(f.time, ''), "
                       "CASE WHEN a.amil_num IS NULL THEN '' ELSE COALESCE(CAST(a.amil_name AS TEXT), ?3) END, "
                       "COALESCE(CAST(a.amil_number AS TEXT), ''), "
                       "l.rowid IS NOT NULL, typeof(l.product_id) = 'integer', l.product_id, %1, %2 "
                       "FROM fact f LEFT JOIN amil a ON a.amil_num = f.amil_id "
                       "LEFT JOIN saledprod l ON l.fact_id = f.fact_id "
                       "WHERE f.date BETWEEN ?1 AND ?2 AND %3")
            .arg(number(QStringLiteral("l.product_quantity")), number(QStringLiteral("l.price_total")), live());
    std::vector<InvoiceProfit> invoices;
    QHash<qint64, int> invoiceAt;
    int current = -1;
    bool bad = false;
    const Status read = db.streamData(sql, {period.from, period.to, reportsql::unknownName}, [&](const sqliteraw::Cells& c) {
        const qint64 id = c.integer(0);
        if (current < 0 || invoices[size_t(current)].id != id) {
            const auto at = invoiceAt.constFind(id);
            if (at != invoiceAt.constEnd()) {
                current = *at;
            } else {
                current = int(invoices.size());
                invoiceAt.insert(id, current);
                InvoiceProfit& r = invoices.emplace_back();
                r.id = id;
                r.amil_id = c.integer(1);
                r.date = c.text(2);
                r.time = c.text(3);
                if (r.amil_id != 0) {
                    r.name = c.text(4);
                    r.amil_number = c.text(5);
                }
            }
        }
        if (c.integer(6) == 0)
            return true; // an invoice without lines
        if (c.integer(7) == 0) {
            bad = true;
            return false;
        }
        InvoiceProfit& r = invoices[size_t(current)];
        const double q = c.real(9);
        const double total = c.real(10);
        const qint64 product = c.integer(8);
        const int at = productAt.value(product);
        const double cost = costs.costAt(product, c.utf8(2), q, at < 0 ? 0.0 : baseCosts[size_t(at)]);
        r.arbah += total - cost;
        r.cost += cost;
        r.total += total;
        r.qunt += q;
        return true;
    });
    if (!read)
        return read.failure();
    if (bad)
        return lineWithoutProduct();
    std::sort(invoices.begin(), invoices.end(), [](const InvoiceProfit& a, const InvoiceProfit& b) { return a.id < b.id; });
    QList<InvoiceProfit> out;
    out.reserve(qsizetype(invoices.size()));
    for (InvoiceProfit& r : invoices)
        out.append(std::move(r));
    return out;
}

Result<QList<CustomerProfit>> profitByCustomer(SqlDb& db, const Period& period)
{
    auto invoices = profitByInvoice(db, period);
    if (!invoices)
        return invoices.failure();
    // The clients' returns of the period, by client number (0: none).
    QHash<qint64, double> returns;
    const Status read = db.streamData(
        QStringLiteral("SELECT COALESCE(r.momid, 0), TOTAL(%1) %2 GROUP BY COALESCE(r.momid, 0)")
            .arg(number(QStringLiteral("r.total")), liveReturns()),
        {period.from, period.to}, [&](const sqliteraw::Cells& c) {
            returns.insert(c.integer(0), c.real(1));
            return true;
        });
    if (!read)
        return read.failure();

    QList<CustomerProfit> out;
    QHash<qint64, int> index;
    for (const InvoiceProfit& inv : invoices.value()) {
        auto at = index.constFind(inv.amil_id);
        if (at == index.constEnd()) {
            at = index.insert(inv.amil_id, int(out.size()));
            CustomerProfit c;
            c.amil_id = inv.amil_id;
            c.amil_name = inv.name;
            c.amil_number = inv.amil_number;
            c.returns = returns.value(inv.amil_id);
            out.append(std::move(c));
        }
        CustomerProfit& c = out[*at];
        c.sum_arbah += inv.arbah;
        c.sum_cost += inv.cost;
        c.sum_total += inv.total;
    }
    return out;
}

} // namespace reportdata
