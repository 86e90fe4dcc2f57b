/*
 * Builds a product's stock history in one SQL statement, a UNION ALL whose SELECTs share one
 * column layout, and maps each result row to a ProductMovement. The database does the filtering,
 * summing and sorting; the C++ side only copies cells by position.
 */
#include "domain/reports/productmovement.h"

#include "data/sqldb.h"
#include "domain/purchases/returnrecords.h"
#include "domain/reports/reportsql.h"

namespace reportdata {

Result<QList<ProductMovement>> getProductMovements(SqlDb& db, qint64 productId, const Period& period)
{
    // Columns: number, in, out, date, type, party, source, then the order
    // of the source and of the row within it. A purchase return's lines are
    // found by the two ways they name their return.
    const QString q = reportsql::number(QStringLiteral("l.product_quantity"));
    // Sales and purchases are summed per invoice, while journal and return lines stay one row
    // each. A journal row's side comes from the sign of its quantity and its type from `state`: -3
    // with state -1 gives in 0, out 3, 'itlaf'. A return with a nonzero `f_id` yields two rows
    // that balance: 2 units sold and returned show as out 2 on the sale's date and in 2 on the
    // return's. If the invoice row is gone, COALESCE dates both the row and the period filter by
    // the return.
    const QString sql =
        QStringLiteral(
            "SELECT f.fact_id, 0.0, TOTAL(%1), f.date, 'fact', COALESCE(a.amil_name, ''), 'salesResults', 1, f.fact_id "
            "FROM saledprod l JOIN fact f ON f.fact_id = l.fact_id LEFT JOIN amil a ON a.amil_num = f.amil_id "
            "WHERE l.product_id = ?1 AND f.date BETWEEN ?2 AND ?3 GROUP BY f.fact_id "
            "UNION ALL "
            "SELECT f.factb_id, TOTAL(%1), 0.0, f.date, 'factb', COALESCE(r.resc_name, ''), 'purchasesResults', 2, "
            "f.factb_id "
            "FROM buyprod l JOIN factb f ON f.factb_id = l.factb_id LEFT JOIN resc r ON r.resc_num = f.moard_id "
            "WHERE l.product_id = ?1 AND f.date BETWEEN ?2 AND ?3 GROUP BY f.factb_id "
            "UNION ALL "
            "SELECT 0, MAX(%1, 0), MAX(-%1, 0), l.Date, "
            "CASE l.state WHEN 1 THEN 'add product' WHEN -1 THEN 'itlaf' ELSE 'add from magaza' END, NULL, "
            "'additionsResults', 3, l.rowid "
            "FROM addtomagaza l WHERE l.product_id = ?1 AND l.Date BETWEEN ?2 AND ?3 "
            "UNION ALL "
            "SELECT h.fr_id, %1, 0.0, h.date, 'return fact', NULL, 'salesReturnsResults', 4, l.rowid "
            "FROM retprod2 l JOIN freturn h ON h.fr_id = l.fr_id WHERE l.product_id = ?1 AND h.date BETWEEN ?2 AND ?3 "
            "UNION ALL "
            "SELECT h.fbr_id, 0.0, %1, h.date, 'return factb', NULL, 'purchaseReturnsResults', 5, l.rowid "
            "FROM retprod l JOIN fbreturn h ON %2 WHERE l.product_id = ?1 AND h.date BETWEEN ?2 AND ?3 "
            "UNION ALL "
            "SELECT h.f_id, 0.0, %1, COALESCE(f.date, h.date), 'fact', NULL, 'linkedReturns1', 6, l.rowid "
            "FROM retprod2 l JOIN freturn h ON h.fr_id = l.fr_id LEFT JOIN fact f ON f.fact_id = h.f_id "
            "WHERE l.product_id = ?1 AND h.f_id <> 0 AND COALESCE(f.date, h.date) BETWEEN ?2 AND ?3 "
            "UNION ALL "
            "SELECT h.f_id, %1, 0.0, COALESCE(f.date, h.date), 'factb', NULL, 'linkedReturns1', 7, l.rowid "
            "FROM retprod l JOIN fbreturn h ON %2 LEFT JOIN factb f ON f.factb_id = h.f_id "
            "WHERE l.product_id = ?1 AND h.f_id <> 0 AND COALESCE(f.date, h.date) BETWEEN ?2 AND ?3 "
            "ORDER BY 4, 8, 9")
            .arg(q, purchases::returnLinesSql(QStringLiteral("h"), QStringLiteral("l")));
    // Cell indexes count from 0 but ORDER BY positions from 1, so cell 3 is sort column 4. Columns
    // 8 and 9 serve only the sort and are not read here.
    return db.readInto<ProductMovement>(sql, {productId, period.from, period.to}, [](const sqliteraw::Cells& c) {
        ProductMovement m;
        m.fact = c.integer(0);
        m.add = c.real(1);
        m.n9s = c.real(2);
        m.date = c.text(3);
        m.type = c.text(4);
        // The sales and purchases SELECTs turn a missing party into '', so NULL here marks a
        // source that carries no party at all, and `client_name` stays unset.
        if (!c.isNull(5))
            m.client_name = c.text(5);
        m.src = c.text(6);
        return m;
    });
}

} // namespace reportdata
