#include "support/activityfile.h"

#include "support/cashboxfile.h"
#include "support/datafile.h"

namespace support {

qint64 addSale(int type, double total, const QString& date, int state, double rimis, double tax, double rest)
{
    query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, rimis, tax, state, amil_id, date, time) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, '10:00:00')"),
          {type, total, total - rest, rest, rimis, tax, state, date});
    return scalarInt(QStringLiteral("SELECT max(fact_id) FROM fact"));
}

void addSaleLine(qint64 factId, qint64 productId, double price, double quantity, const QString& name)
{
    query(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                         "price_total, product_quantity, rimis) VALUES (0, ?, ?, ?, ?, ?, ?, 0)"),
          {factId, productId, name, price, price * quantity, quantity});
}

qint64 addActivityProduct(const QString& name, double price, double cost, const QString& unit)
{
    query(QStringLiteral("INSERT INTO products2 (product_name, product_price, product_brc, price_cost, "
                         "product_quantity, price_unit) VALUES (?, ?, 0, ?, 10, ?)"),
          {name, price, cost, unit});
    return scalarInt(QStringLiteral("SELECT max(product_id) FROM products2"));
}

qint64 addSaleReturn(qint64 factId, double total, const QString& date, int state)
{
    query(QStringLiteral("INSERT INTO freturn (f_id, fact_type, total, state, momid, date, time) "
                         "VALUES (?, 0, ?, ?, 0, ?, '11:00:00')"),
          {factId, total, state, date});
    return scalarInt(QStringLiteral("SELECT max(fr_id) FROM freturn"));
}

void addSaleReturnLine(qint64 returnId, qint64 productId, double price, double quantity)
{
    query(QStringLiteral("INSERT INTO retprod2 (fr_id, type, product_id, product_name, product_cost, cost_total, "
                         "product_quantity) VALUES (?, 0, ?, 'r', ?, ?, ?)"),
          {returnId, productId, price, price * quantity, quantity});
}

void addDatedPurchase(int type, double total, double paye, double rest, const QString& date, int state)
{
    query(QStringLiteral("INSERT INTO factb (fact_type, total, paye, rest, rimis, state, moard_id, date, time) "
                         "VALUES (?, ?, ?, ?, 0, ?, 0, ?, '09:00:00')"),
          {type, total, paye, rest, state, date});
}

void addPurchaseReturnHeader(double total, const QString& date, int state)
{
    query(QStringLiteral("INSERT INTO fbreturn (f_id, fact_type, total, state, momid, date, time) "
                         "VALUES (0, 1, ?, ?, 0, ?, '12:00:00')"),
          {total, state, date});
}

void addClientVoucher(int sandType, double amount, const QString& date, const QVariant& fid)
{
    query(QStringLiteral("INSERT INTO sandam (sand_type, type_daf, mlgh, date, fid, byn, time, amil_id) "
                         "VALUES (?, 1, ?, ?, ?, 'b', '10:00:00', 1)"),
          {sandType, amount, date, fid});
}

void addSupplierVoucherOn(int sandType, double amount, const QString& date, const QVariant& fid)
{
    query(QStringLiteral("INSERT INTO sandmo (sand_type, type_daf, mlgh, date, byn, fid, time, resc_num) "
                         "VALUES (?, 1, ?, ?, 'b', ?, '10:00:00', 1)"),
          {sandType, amount, date, fid});
}

void addJournalRow(const QString& typeName, int type, double amount, const QString& date)
{
    query(QStringLiteral("INSERT INTO editboxmoney (amount, date, time, couse, typename, tablee_id, type) "
                         "VALUES (?, ?, '10:00:00', '', ?, 1, ?)"),
          {amount, date, typeName, type});
}

void addExpense(const QString& account, double amount, const QString& date)
{
    query(QStringLiteral("INSERT INTO Masrofat (foracc, byn, date, time, mas_type, amount) "
                         "VALUES (?, '', ?, '10:00:00', 1, ?)"),
          {account, date, amount});
}

void writeActivityFixture()
{
    const QVariant none;
    // Products: A and B sell at a margin, C at none, D below its cost; the
    // fifth is sold and then removed from the catalogue.
    const qint64 a = addActivityProduct(QStringLiteral("A"), 20, 12);
    const qint64 b = addActivityProduct(QStringLiteral("B"), 9, 4, QStringLiteral("كغ"));
    const qint64 c = addActivityProduct(QStringLiteral("C"), 5, 5);
    const qint64 d = addActivityProduct(QStringLiteral("D"), 3, 4);
    const qint64 gone = addActivityProduct(QStringLiteral("gone"), 7, 1);
    query(QStringLiteral("DELETE FROM products2 WHERE product_id = ?"), {gone});

    // Sales: cash on the first day, credit, card returned as a whole,
    // cheque cancelled, cheque on the last day, one of another type, and one
    // the day before the period.
    const qint64 cash = addSale(5, 100, QStringLiteral("2024-03-01"), 0, 2, 1.5, 0);
    addSaleLine(cash, a, 20, 2);
    addSaleLine(cash, b, 9, 3);
    const qint64 credit = addSale(4, 50, QStringLiteral("2024-03-15"), 0, 1, 2.0, 30);
    addSaleLine(credit, a, 20, 1);
    addSaleLine(credit, gone, 7, 1, QStringLiteral("قهوة"));
    const qint64 returned = addSale(3, 40, QStringLiteral("2024-03-20"), 1, 0.5, 0.5, 0);
    addSale(2, 70, QStringLiteral("2024-03-10"), 2, 3, 4, 0);
    const qint64 cheque = addSale(2, 30, QStringLiteral("2024-03-31"), 0, 0, 0, 0);
    addSaleLine(cheque, c, 5, 1);
    addSaleLine(cheque, d, 3, 2);
    addSale(7, 10, QStringLiteral("2024-03-05"));
    const qint64 before = addSale(5, 999, QStringLiteral("2024-02-29"), 0, 9, 9, 9);
    addSaleLine(before, a, 20, 5);

    // Returns: the whole card invoice, a basket of two B at 9 and one gone
    // product, and a basket after the period.
    addSaleReturn(returned, 40, QStringLiteral("2024-03-20"));
    const qint64 basket = addSaleReturn(0, 12.349, QStringLiteral("2024-03-16"));
    addSaleReturnLine(basket, b, 9, 2);
    addSaleReturnLine(basket, gone, 7, 1);
    const qint64 later = addSaleReturn(0, 500, QStringLiteral("2024-04-01"));
    addSaleReturnLine(later, a, 20, 1);

    // Purchases: cash, term partly paid, card returned, cheque, a cancelled
    // one and one after the period; returns live and undone.
    addDatedPurchase(5, 200, 200, 0, QStringLiteral("2024-03-03"));
    addDatedPurchase(4, 120, 20, 100, QStringLiteral("2024-03-04"));
    addDatedPurchase(3, 60, 60, 0, QStringLiteral("2024-03-05"), 1);
    addDatedPurchase(2, 15, 15, 0, QStringLiteral("2024-03-06"));
    addDatedPurchase(5, 500, 500, 0, QStringLiteral("2024-03-07"), 2);
    addDatedPurchase(5, 800, 800, 0, QStringLiteral("2024-04-02"));
    addPurchaseReturnHeader(60, QStringLiteral("2024-03-05"));
    addPurchaseReturnHeader(5.5, QStringLiteral("2024-03-08"));
    addPurchaseReturnHeader(44, QStringLiteral("2024-03-09"), 1);

    // Balances, whatever the period.
    query(QStringLiteral("INSERT INTO amil (amil_name, rasif) VALUES ('owes', -250), ('owed', 100), ('none', NULL)"));
    query(QStringLiteral("INSERT INTO resc (resc_name, rasrec) VALUES ('owed', 80), ('even', 0), ('owes', -30)"));

    // Vouchers: receipts with a `fid` (0 is one), without, a payment to a
    // client, one after the period; supplier payments and a receipt.
    addClientVoucher(1, 40, QStringLiteral("2024-03-02"), 1);
    addClientVoucher(1, 7, QStringLiteral("2024-03-03"), 0);
    addClientVoucher(1, 15, QStringLiteral("2024-03-04"), none);
    addClientVoucher(2, 20, QStringLiteral("2024-03-05"), 5);
    addClientVoucher(1, 1000, QStringLiteral("2024-04-01"), 1);
    addSupplierVoucherOn(2, 25, QStringLiteral("2024-03-02"), 1);
    addSupplierVoucherOn(1, 11, QStringLiteral("2024-03-03"), 3);
    addSupplierVoucherOn(2, 9, QStringLiteral("2024-03-04"), none);

    // The cash box: in by type 1, out by type 2, a sales refund (type 0,
    // out), an undone refund (type 0, in), a purchase refund (type 2, in),
    // an expense, and a row after the period.
    setCashBalance(1234.5);
    addJournalRow(QStringLiteral("frombox"), 1, 100, QStringLiteral("2024-03-01"));
    addJournalRow(QStringLiteral("frombox"), 2, 30, QStringLiteral("2024-03-02"));
    addJournalRow(QStringLiteral("refact"), 0, 12, QStringLiteral("2024-03-03"));
    addJournalRow(QStringLiteral("rerefact"), 0, 5, QStringLiteral("2024-03-04"));
    addJournalRow(QStringLiteral("refactb"), 2, 8, QStringLiteral("2024-03-05"));
    addJournalRow(QStringLiteral("masrof"), 2, 60, QStringLiteral("2024-03-06"));
    addJournalRow(QStringLiteral("frombox"), 1, 700, QStringLiteral("2024-04-01"));

    addExpense(QStringLiteral("كهرباء"), 60, QStringLiteral("2024-03-06"));
    addExpense(QStringLiteral("كراء"), 30, QStringLiteral("2024-03-07"));
    addExpense(QStringLiteral("كهرباء"), 5, QStringLiteral("2024-03-31"));
    addExpense(QStringLiteral("كراء"), 100, QStringLiteral("2024-02-28"));
}

} // namespace support
