#pragma once

// A data file with goods, one client and one supplier, and the postings of
// both accounts called as their screens call them, every payment in cash
// with the cash box kept. Each posting adds the money it moved (the cash
// box's change) to the count of its party, which support/accountbook.h
// sets against the balances the file keeps.
#include "base/moment.h"
#include "base/money.h"
#include "base/pos.h"
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "domain/clients/balanceoperation.h"
#include "domain/clients/counterdebt.h"
#include "domain/clients/settlement.h"
#include "domain/parties/debtpaymentform.h"
#include "domain/purchases/basketline.h"
#include "domain/purchases/basketreturn.h"
#include "domain/purchases/cancellation.h"
#include "domain/purchases/invoicereturn.h"
#include "domain/purchases/posting.h"
#include "domain/purchases/supplierpayment.h"
#include "domain/reports/cashmovement.h"
#include "domain/reports/salesagreement.h"
#include "domain/reports/statements.h"
#include "domain/reports/stockvaluation.h"
#include "domain/returns/basketreturn.h"
#include "domain/returns/invoicereturn.h"
#include "domain/returns/returnundo.h"
#include "domain/sales/cancellation.h"
#include "domain/sales/cartline.h"
#include "domain/sales/postsale.h"
#include "domain/sales/salemoney.h"
#include "domain/suppliers/supplieroperation.h"
#include "domain/suppliers/supplierpayments.h"
#include "support/builders.h"
#include "support/accountbook.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace accountstest {

// The fixture's goods and parties.
enum : qint64 {
    Bread = 1, // sold at 2.5, bought at 2, 1000 in stock
    Tea = 2,   // sold at 1.01, bought at 0.7 (0.7 x 3 is 2.0999999999999996), 1000 in stock
    Amina = 1, // the client, balance 0
    Sahel = 1, // the supplier, balance 0
};

inline const QString day = QStringLiteral("2024-07-01");
inline const QString hour = QStringLiteral("10:00:00");
inline constexpr int places = 2;
// The clock every voucher of the fixture is stamped by: `day` at `hour`.
inline QDateTime atHour()
{
    return QDateTime(QDate::fromString(day, Qt::ISODate), QTime::fromString(hour, QStringLiteral("HH:mm:ss")));
}

// The rows a case is judged by, one "table: a|b|c" line per row.
inline QString accountRows()
{
    return support::tablesText({
        {"amil", "SELECT amil_num, rasif FROM amil ORDER BY amil_num"},
        {"resc", "SELECT resc_num, rasrec FROM resc ORDER BY resc_num"},
        {"money", "SELECT total FROM money ORDER BY total_id"},
        {"fact", "SELECT fact_id, fact_type, state, total, paye, rest FROM fact ORDER BY fact_id"},
        {"factb", "SELECT factb_id, fact_type, state, total, paye, rest FROM factb ORDER BY factb_id"},
        {"sandam", "SELECT sand_id, sand_type, mlgh, amil_id, fid, byn FROM sandam ORDER BY sand_id"},
        {"sandmo", "SELECT sand_id, sand_type, mlgh, resc_num, fid, byn FROM sandmo ORDER BY sand_id"},
        {"tasdidfact", "SELECT fact_id, amount, sandid, byn FROM tasdidfact ORDER BY id"},
        {"tasdidfactb", "SELECT factb_id, amount, sandid, byn FROM tasdidfactb ORDER BY id"},
        {"editboxmoney", "SELECT amount, type, typename, tablee_id FROM editboxmoney ORDER BY rapp_id"},
        {"stock", "SELECT product_id, product_quantity FROM products2 ORDER BY product_id"},
    });
}

// The rows beside those that tell how money went between invoices and
// returns: what a failing random sequence prints.
inline QString accountRowsAndLinks()
{
    return accountRows() + QStringLiteral("\n") +
           support::tablesText({
               {"tasdidfactfromfact", "SELECT fact_id, fromfact_id, amount FROM tasdidfactfromfact ORDER BY id"},
               {"tasdidfactbfromfact", "SELECT factb_id, fromfactb_id, amount FROM tasdidfactbfromfact ORDER BY id"},
               {"freturn", "SELECT fr_id, f_id, total, refundmode, state FROM freturn ORDER BY fr_id"},
               {"fbreturn", "SELECT fbr_id, f_id, total, refundmode, state FROM fbreturn ORDER BY fbr_id"},
           });
}

class AccountsFileTest : public ::testing::Test {
public:
    moment::ClockOverride m_clock{&atHour};

    void SetUp() override { freshFile(); }
    void TearDown() override
    {
        SqlDb::closeAll();
        pos::decimalplaces = 2;
    }

    void freshFile()
    {
        support::freshDataFile(m_dir, QStringLiteral("accounts%1.BELVOQ").arg(++m_files));
        ASSERT_TRUE(startup::runAll(m_db, QStringLiteral("bG9nbw==")).isEmpty());
        pos::decimalplaces = places;
        support::newProduct({.name = QStringLiteral("Bread"),
                             .barcode = 1001,
                             .price = 2.5,
                             .price2 = 2.5,
                             .price3 = 2.5,
                             .cost = 2,
                             .stock = 1000});
        support::newProduct({.name = QStringLiteral("Tea"),
                             .barcode = 1002,
                             .price = 1.01,
                             .price2 = 1.01,
                             .price3 = 1.01,
                             .cost = 0.7,
                             .stock = 1000});
        support::newClient({.name = QStringLiteral("Amina")});
        support::newSupplier({.name = QStringLiteral("Sahel")});
        m_clientMoney = 0;
        m_supplierPaid = 0;
    }

    void exec(const char* sql, const QVariantList& args = {})
    {
        const Status done = m_db.execute(QString::fromUtf8(sql), args);
        ASSERT_TRUE(done.ok()) << sql << ": " << done.failure().detail.toStdString();
    }

    static double box() { return support::scalarReal(QStringLiteral("SELECT total FROM money WHERE total_id = 1")); }

    // Runs a posting of the client's and counts the money it moved.
    template <typename Fn>
    auto client(Fn&& posting)
    {
        const double before = box();
        auto done = posting();
        m_clientMoney += box() - before;
        return done;
    }
    // The same for the supplier: what left the box was paid to it.
    template <typename Fn>
    auto supplier(Fn&& posting)
    {
        const double before = box();
        auto done = posting();
        m_supplierPaid += before - box();
        return done;
    }

    // --- the client's side ------------------------------------------------

    static CartLine line(qint64 productId, double quantity)
    {
        const Rows rows = support::query(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {productId});
        CartLine l;
        if (rows.isEmpty())
            return l;
        l.product = rows.first();
        l.ppp = l.product.real(QStringLiteral("product_price"));
        l.quantity = quantity;
        return l;
    }

    // A sale to Amina picked at the counter.
    static sales::SaleInput sale(sales::PayType type, QList<CartLine> lines, double paid)
    {
        sales::SaleInput in;
        in.lines = std::move(lines);
        in.payType = type;
        in.paid = paid;
        in.note = QStringLiteral("n");
        in.pickedClientId = Amina;
        in.clientName = QStringLiteral("Amina");
        in.cashBoxOn = true;
        in.mayAddClient = true;
        in.date = day;
        in.time = hour;
        in.userId = 1;
        return in;
    }

    Result<sales::SalePosted> sell(const sales::SaleInput& in)
    {
        return client([&] { return sales::postSale(m_db, in); });
    }

    // A balance operation of Amina's in cash: a receipt pays her open
    // invoices first, a payment charges her.
    Result<clients::OperationPosted> balanceOperation(clients::VoucherType type, double amount)
    {
        clients::BalanceOperation op;
        op.clientId = Amina;
        op.operation = type;
        op.amount = amount;
        op.statement = QStringLiteral("op");
        op.date = day;
        op.places = places;
        return client([&] { return clients::saveOperation(m_db, op); });
    }

    // The settle screen's pay-all of Amina's debt.
    static clients::PayAll payAllInput(double amount, bool excess = false)
    {
        clients::PayAll p;
        p.clientId = Amina;
        p.amount = amount;
        p.statement = QStringLiteral("all");
        p.date = day;
        p.places = places;
        p.boxSwitch = true;
        p.excessToBalance = excess;
        return p;
    }
    Result<clients::PaymentPosted> payAll(double amount, bool excess = false)
    {
        return client([&] { return clients::payAll(m_db, payAllInput(amount, excess)); });
    }

    Result<clients::PaymentPosted> payOne(qint64 factId, double amount)
    {
        clients::PayOne p;
        p.clientId = Amina;
        p.invoiceId = factId;
        p.amount = amount;
        p.statement = QStringLiteral("one");
        p.date = day;
        p.places = places;
        p.boxSwitch = true;
        return client([&] { return clients::payOne(m_db, p); });
    }

    // The counter's debt payment, the form showing `total` owed.
    static clients::CounterDebtPayment counterPayment(double amount, double total, bool excess = false)
    {
        clients::CounterDebtPayment p;
        p.clientId = Amina;
        p.amount = amount;
        p.statement = QStringLiteral("counter");
        p.date = day;
        p.total = total;
        p.excessToBalance = excess;
        p.excessText = parties::remainingText(amount, total, places); // as the form shows it
        p.places = places;
        p.boxSwitch = true;
        return p;
    }
    Result<clients::PaymentPosted> payAtCounter(double amount, double total, bool excess = false)
    {
        return client([&] { return clients::tasdidamil(m_db, counterPayment(amount, total, excess)); });
    }

    Result<returns::ReturnPosted> returnSale(qint64 factId, bool deduct)
    {
        return client([&] {
            return returns::returnInvoice(m_db, {factId, deduct, true, day, QStringLiteral("back")});
        });
    }

    Result<returns::UndoDone> undoReturn(qint64 factId)
    {
        return client([&]() -> Result<returns::UndoDone> {
            auto found = returns::findReturn(m_db, factId);
            if (!found)
                return found.failure();
            if (!found.value())
                return Failure::ofKey(QStringLiteral("Returnedfact"));
            return returns::undoReturn(m_db, {factId, found.value()->frId, day, hour, QStringLiteral("again")});
        });
    }

    Result<returns::BasketPosted> returnBasket(QList<CartLine> lines, bool cash)
    {
        returns::BasketReturnInput in;
        in.lines = std::move(lines);
        in.pickedClientId = Amina;
        in.clientName = QStringLiteral("Amina");
        in.cashRefund = cash;
        in.cashBoxOn = true;
        in.date = day;
        in.journalDate = day;
        in.note = QStringLiteral("basket");
        return client([&] { return returns::returnBasket(m_db, in); });
    }

    Result<sales::CancelPosted> cancelSale(qint64 factId)
    {
        return client([&] { return sales::cancelInvoice(m_db, {factId, true, places}); });
    }

    // --- the supplier's side ----------------------------------------------

    static purchases::BasketLine bought(qint64 productId, double quantity, double cost)
    {
        const Rows rows = support::query(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {productId});
        purchases::BasketLine l = rows.isEmpty() ? purchases::BasketLine() : purchases::BasketLine::fromProduct(rows.first());
        l.setQuantity(quantity);
        l.setCost(cost);
        return l;
    }

    // A purchase from Sahel picked on the purchase screen; `editedId`
    // posts that saved invoice again.
    static purchases::PurchaseInput purchase(purchases::codes::PayType type, QList<purchases::BasketLine> lines,
                                             double paid, qint64 editedId = 0)
    {
        purchases::PurchaseInput in;
        in.lines = std::move(lines);
        in.payType = type;
        in.paid = paid;
        in.note = QStringLiteral("n");
        in.pickedSupplierId = Sahel;
        in.supplierName = QStringLiteral("Sahel");
        in.surplusToBalance = true;
        in.mayAddSupplier = true;
        in.cashBoxOn = true;
        in.date = day;
        in.time = hour;
        in.orderDate = day;
        in.editedId = editedId;
        return in;
    }

    Result<purchases::PurchasePosted> buy(const purchases::PurchaseInput& in)
    {
        return supplier([&] { return purchases::savePurchase(m_db, in); });
    }
    Result<purchases::PurchasePosted> confirmAndPrint(const purchases::PurchaseInput& in)
    {
        return supplier([&] { return purchases::confirmAndprint(m_db, in); });
    }

    // A balance operation of Sahel's in cash: a debit pays his open
    // invoices first, then lowers his balance; a credit raises it.
    Result<suppliers::OperationPosted> supplierOperation(suppliers::OperationKind kind, double amount)
    {
        suppliers::SupplierOperation op;
        op.supplierId = Sahel;
        op.kind = kind;
        op.amount = amount;
        op.statement = QStringLiteral("op");
        op.date = day;
        op.time = hour;
        op.places = places;
        return supplier([&] { return suppliers::saveOperation(m_db, op); });
    }

    Result<suppliers::PaymentPosted> paySupplierAll(double amount, bool excess = false)
    {
        suppliers::PayAll p;
        p.supplierId = Sahel;
        p.amount = amount;
        p.statement = QStringLiteral("all");
        p.date = day;
        p.time = hour;
        p.places = places;
        p.boxSwitch = true;
        p.excessToBalance = excess;
        return supplier([&] { return suppliers::payAll(m_db, p); });
    }

    Result<suppliers::PaymentPosted> paySupplierOne(qint64 factbId, double amount)
    {
        suppliers::PayOne p;
        p.supplierId = Sahel;
        p.invoiceId = factbId;
        p.amount = amount;
        p.statement = QStringLiteral("one");
        p.date = day;
        p.time = hour;
        p.places = places;
        p.boxSwitch = true;
        return supplier([&] { return suppliers::payOne(m_db, p); });
    }

    // The purchase screen's supplier payment (F5), `total` as its form shows.
    Result<suppliers::PaymentPosted> paySupplierFromPurchases(double amount, double total, bool excess = false)
    {
        purchases::SupplierPaymentForm f;
        f.supplierId = Sahel;
        f.total = total;
        f.amountText = money::decimalText(amount);
        f.statement = QStringLiteral("f5");
        f.date = day;
        f.excessAccepted = excess;
        return supplier([&] { return purchases::saveSupplierPayment(m_db, f, true, true, places); });
    }

    Result<purchases::PurchaseReturnPosted> returnPurchase(qint64 factbId, bool toCashBox)
    {
        return supplier([&] {
            return purchases::returnPurchaseInvoice(m_db, {factbId, toCashBox, true, day, QStringLiteral("back")});
        });
    }

    Result<purchases::PurchaseReturnPosted> returnPurchaseBasket(QList<purchases::BasketLine> lines, bool toCashBox)
    {
        purchases::BasketReturnInput in;
        in.lines = std::move(lines);
        in.supplierId = Sahel;
        in.supplierName = QStringLiteral("Sahel");
        in.toCashBox = toCashBox;
        in.date = day;
        in.note = QStringLiteral("basket");
        return supplier([&] { return purchases::returnPurchaseBasket(m_db, in); });
    }

    Result<purchases::CancelPosted> cancelPurchase(qint64 factbId)
    {
        return supplier([&] { return purchases::cancelPurchaseInvoice(m_db, {factbId, true}); });
    }

    // --- what the accounts come to ----------------------------------------

    // Each party's balance as the file keeps it beside the one worked out
    // from its documents and its money, and the cash box beside its
    // journal, at the shop's decimals.
    void expectWhole(const std::string& where) const
    {
        SCOPED_TRACE(where);
        const auto at = [](double x) { return money::roundOnDecimalText(places, x); };
        EXPECT_EQ(at(support::storedClientBalance(Amina)), at(support::workedClientBalance(Amina, m_clientMoney)));
        EXPECT_EQ(at(support::storedSupplierBalance(Sahel)), at(support::workedSupplierBalance(Sahel, m_supplierPaid)));
        EXPECT_EQ(at(box()), at(support::journalTotal()));
    }

    // The reports beside the books: the client's statement closes on its
    // balance, over a period that holds every posting and over one that
    // leaves them all to its opening row; the sales reports of the period
    // give the invoices' one total; the cash movement's net is the
    // journal's; the stock valuation is the stock at cost.
    // `sales` false leaves the sales reports out, after a step that changed
    // no sale.
    void expectReportsAgree(const std::string& where, bool sales = true)
    {
        SCOPED_TRACE(where);
        const auto at = [](double x) { return money::roundOnDecimalText(places, x); };
        const reportdata::Period all{QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")};
        const reportdata::Period later{QStringLiteral("2024-07-02"), QStringLiteral("2024-12-31")};
        for (const reportdata::Period& period : {all, later}) {
            SCOPED_TRACE(period.from.toStdString());
            auto client = reportdata::clientStatement(m_db, Amina, period, places);
            ASSERT_TRUE(client.ok());
            EXPECT_EQ(at(client.value().balance()), at(-support::storedClientBalance(Amina))) << accountRowsAndLinks().toStdString();
            auto supplier = reportdata::supplierStatement(m_db, Sahel, period, places);
            ASSERT_TRUE(supplier.ok());
            EXPECT_EQ(at(supplier.value().balance()), at(support::storedSupplierBalance(Sahel))) << accountRowsAndLinks().toStdString();
        }
        if (sales) {
            EXPECT_TRUE(salescheck::salesReportsAgree(m_db, all, places, salescheck::Figures::Totals));
        }
        auto cash = reportdata::boxrapp(m_db, all);
        ASSERT_TRUE(cash.ok());
        EXPECT_EQ(at(cash.value().balance), at(support::journalTotal()));
        auto stock = reportdata::jrd(m_db);
        ASSERT_TRUE(stock.ok());
        EXPECT_EQ(at(stock.value().totalCost),
                  at(support::scalarReal(QStringLiteral("SELECT TOTAL(product_quantity * price_cost) FROM products2"))));
    }

    static QStringList rows(const char* sql) { return support::rowLines(QString::fromUtf8(sql)); }
    static QString one(const char* sql) { return rows(sql).join(QLatin1Char(';')); }

    QTemporaryDir m_dir;
    SqlDb m_db;
    int m_files = 0;
    double m_clientMoney = 0;  // handed over by the client, less what it got back
    double m_supplierPaid = 0; // paid to the supplier, less what came back
};

} // namespace accountstest
