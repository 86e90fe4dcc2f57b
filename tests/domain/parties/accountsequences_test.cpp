// Random sequences of what a shop does with one client and one supplier:
// sales on credit and in cash using the balance, receipts and charges,
// settlements from the settle screen and the counter, returns and their
// undo, basket returns, cancellations, sales posted again; purchases in
// cash and on term,
// supplier payments of three kinds, re-posts, purchase returns and
// cancellations. After every step each party's balance as the file keeps
// it equals the one worked out from its documents and the money that
// passed, and the cash box equals its journal; and the reports agree with
// the books: each party's statement closes on its balance, the sales
// reports give the invoices' one total, the cash movement's net is the
// journal's, the stock valuation is the stock at cost. The amounts typed
// on the voucher roads are now and then finer than the shop's decimals,
// and basket returns now and then outweigh what is still owed; whatever
// is posted, every balance, rest, paid amount and the box stay multiples
// of the shop's last decimal.
#include "domain/parties/accountsfixture.h"

#include <random>

namespace {

using namespace accountstest;
using clients::VoucherType;
using purchases::codes::PayType;

class AccountSequencesTest : public AccountsFileTest {
public:
    // An amount of cents between `low` and `high` (inclusive), now and
    // then one whose binary sum shows noise.
    double amount(double low, double high)
    {
        static const double awkward[] = {0.1, 0.2, 0.3, 0.7, 1.01, 1.34, 3.03, 10.99, 0.29};
        if (std::uniform_int_distribution<int>(0, 3)(*m_gen) == 0) {
            const double a = awkward[std::uniform_int_distribution<int>(0, 8)(*m_gen)];
            if (a >= low && a <= high)
                return a;
        }
        const qint64 from = qint64(std::ceil(low * 100 - 1e-9));
        const qint64 to = qint64(std::floor(high * 100 + 1e-9));
        if (to < from)
            return low;
        return double(std::uniform_int_distribution<qint64>(from, to)(*m_gen)) / 100.0;
    }
    // An amount as typed on a voucher road: one of cents, now and then with
    // digits beyond the shop's decimals that the posting cuts away.
    double typed(double low, double high)
    {
        static const double crumbs[] = {0.004, 0.0001, 0.0099, 0.0056};
        const double a = amount(low, high);
        if (std::uniform_int_distribution<int>(0, 3)(*m_gen) != 0)
            return a;
        return a + crumbs[std::uniform_int_distribution<int>(0, 3)(*m_gen)];
    }
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(*m_gen); }
    bool coin() { return pick(2) == 1; }

    // One of the ids a statement lists, 0 when it lists none.
    qint64 anyOf(const char* sql)
    {
        const QStringList ids = rows(sql);
        return ids.isEmpty() ? 0 : ids[pick(int(ids.size()))].toLongLong();
    }

    QList<CartLine> cart()
    {
        QList<CartLine> lines{coin() ? line(Bread, 1 + pick(6)) : line(Tea, 1 + pick(9))};
        if (coin())
            lines.append(line(Tea, 0.5 * (1 + pick(4))));
        return lines;
    }
    QList<purchases::BasketLine> basket()
    {
        QList<purchases::BasketLine> lines{bought(coin() ? Bread : Tea, 1 + pick(20), coin() ? 0.7 : 2)};
        if (coin())
            lines.append(bought(Tea, 3, 0.7));
        return lines;
    }
    static double cartTotal(const QList<CartLine>& lines)
    {
        QList<money::LineAmounts> amounts;
        for (const CartLine& l : lines)
            amounts.append({l.ppp, l.quantity, 0, 0});
        return money::cartTotal(places, amounts);
    }

    // What the client owes on its open credit invoices, and the counter's
    // figure of what it owes in all.
    static double openCredit()
    {
        return support::scalarReal(
            QStringLiteral("SELECT TOTAL(rest) FROM fact WHERE amil_id = 1 AND fact_type = 4 AND rest > 0 AND state = 0"));
    }
    static double openPurchases()
    {
        return support::scalarReal(
            QStringLiteral("SELECT TOTAL(rest) FROM factb WHERE moard_id = 1 AND fact_type = 4 AND rest > 0 AND state = 0"));
    }

    // One step, chosen at random; gives its name. A step may be refused
    // (nothing open to pay, an amount above the debt): that is part of the
    // sequence, and must write nothing.
    QString step()
    {
        // Credit sales and term purchases come more often, so that there
        // are debts for the settlements, returns and cancellations to meet.
        static const int kinds[] = {0, 1, 2, 2, 2, 3, 4, 5, 5, 6, 6, 7, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 16, 16,
                                    17, 17, 18, 18, 19, 19, 20, 21, 22, 23, 24, 25, 26, 27};
        switch (kinds[pick(int(std::size(kinds)))]) {
        case 0:
            record(balanceOperation(VoucherType::Receipt, typed(0.01, 40)));
            return QStringLiteral("receipt");
        case 1:
            record(balanceOperation(VoucherType::Payment, typed(0.01, 15)));
            return QStringLiteral("charge");
        case 2: {
            const QList<CartLine> lines = cart();
            record(sell(sale(sales::PayType::Credit, lines, amount(0, cartTotal(lines) - 0.01))));
            return QStringLiteral("credit sale");
        }
        case 3: {
            const QList<CartLine> lines = cart();
            record(sell(sale(sales::PayType::Cash, lines, cartTotal(lines))));
            return QStringLiteral("cash sale");
        }
        case 4: {
            const QList<CartLine> lines = cart();
            sales::SaleInput in = sale(sales::PayType::Cash, lines, cartTotal(lines) + amount(0.01, 20));
            in.surplusToBalance = true;
            record(sell(in));
            return QStringLiteral("overpaid cash sale");
        }
        case 5: {
            const double owed = openCredit();
            const bool excess = pick(4) == 0;
            record(payAll(excess ? owed + typed(0.01, 10) : typed(0.01, std::max(0.01, owed)), excess));
            return QStringLiteral("pay-all");
        }
        case 6: {
            const qint64 id = anyOf("SELECT fact_id FROM fact WHERE amil_id = 1 AND fact_type = 4 AND rest > 0 "
                                    "AND state = 0");
            const double rest =
                support::scalarReal(QStringLiteral("SELECT rest FROM fact WHERE fact_id = ?"), {id});
            record(payOne(id, typed(0.01, std::max(0.01, rest))));
            return QStringLiteral("pay-one");
        }
        case 7: {
            // The counter offers the payment only while the client owes.
            const double total = -clients::counterDebtBalance(m_db, Amina, 0);
            if (!(money::roundOnDecimalText(places, total) > 0))
                return QStringLiteral("counter debt payment: nothing owed");
            const bool excess = pick(4) == 0;
            // The cashier types an amount of cents, now and then with more
            // digits.
            const double cents = money::roundOnDecimalText(
                places, excess ? total + amount(0.01, 10) : amount(0.01, std::max(0.01, total)));
            record(payAtCounter(coin() ? cents : cents + 0.004, total, excess));
            return QStringLiteral("counter debt payment");
        }
        case 8:
            record(returnSale(anyOf("SELECT fact_id FROM fact WHERE amil_id = 1 AND state = 0"), coin()));
            return QStringLiteral("return");
        case 9:
            record(returnBasket(cart(), coin()));
            return QStringLiteral("basket return");
        case 10:
            record(undoReturn(anyOf("SELECT f_id FROM freturn WHERE f_id > 0 AND state = 0")));
            return QStringLiteral("undo of a return");
        case 11:
            record(cancelSale(anyOf("SELECT fact_id FROM fact WHERE amil_id = 1 AND state = 0")));
            return QStringLiteral("sale cancellation");
        case 12:
            record(supplierOperation(suppliers::OperationKind::Debit, typed(0.01, 60)));
            return QStringLiteral("supplier debit");
        case 13:
            record(supplierOperation(suppliers::OperationKind::Credit, typed(0.01, 30)));
            return QStringLiteral("supplier credit");
        case 14: {
            const QList<purchases::BasketLine> lines = basket();
            record(buy(purchase(PayType::Cash, lines, purchases::basketTotal(places, lines))));
            return QStringLiteral("cash purchase");
        }
        case 15: {
            const QList<purchases::BasketLine> lines = basket();
            record(buy(purchase(PayType::Cash, lines, purchases::basketTotal(places, lines) + amount(0.01, 20))));
            return QStringLiteral("overpaid cash purchase");
        }
        case 16: {
            const QList<purchases::BasketLine> lines = basket();
            record(buy(purchase(PayType::Term, lines, amount(0, purchases::basketTotal(places, lines) - 0.01))));
            return QStringLiteral("term purchase");
        }
        case 17: {
            const double owed = openPurchases();
            const bool excess = pick(4) == 0;
            record(paySupplierAll(excess ? owed + typed(0.01, 10) : typed(0.01, std::max(0.01, owed)), excess));
            return QStringLiteral("supplier pay-all");
        }
        case 18: {
            const qint64 id = anyOf("SELECT factb_id FROM factb WHERE moard_id = 1 AND fact_type = 4 AND rest > 0 "
                                    "AND state = 0");
            const double rest =
                support::scalarReal(QStringLiteral("SELECT rest FROM factb WHERE factb_id = ?"), {id});
            record(paySupplierOne(id, typed(0.01, std::max(0.01, rest))));
            return QStringLiteral("supplier pay-one");
        }
        case 19: {
            // The purchase screen offers the payment only while the shop owes.
            auto balance = purchases::supplierBalance(m_db, Sahel);
            const double total = balance.ok() ? -balance.value() : 0;
            if (!(money::roundOnDecimalText(places, total) > 0))
                return QStringLiteral("supplier payment from the purchase screen: nothing owed");
            const bool excess = pick(4) == 0;
            record(paySupplierFromPurchases(excess ? total + typed(0.01, 10) : typed(0.01, std::max(0.01, total)),
                                           total, excess));
            return QStringLiteral("supplier payment from the purchase screen");
        }
        case 20: {
            const qint64 id = anyOf("SELECT factb_id FROM factb WHERE moard_id = 1 AND state = 0");
            const QList<purchases::BasketLine> lines = basket();
            const double total = purchases::basketTotal(places, lines);
            if (coin())
                record(buy(purchase(PayType::Term, lines, amount(0, total - 0.01), id)));
            else
                record(buy(purchase(PayType::Cash, lines, total, id)));
            return QStringLiteral("purchase posted again");
        }
        case 21: {
            const qint64 id = coin() ? anyOf("SELECT factb_id FROM factb WHERE moard_id = 1 AND state = 0") : 0;
            record(confirmAndPrint(purchase(PayType::Cash, basket(), 0, id)));
            return id != 0 ? QStringLiteral("purchase confirmed again (F2)") : QStringLiteral("purchase confirmed (F2)");
        }
        case 22: {
            if (coin()) {
                record(returnPurchase(anyOf("SELECT factb_id FROM factb WHERE moard_id = 1 AND state = 0"), coin()));
                return QStringLiteral("purchase return");
            }
            const bool toBox = coin();
            record(returnPurchaseBasket(basket(), toBox));
            return toBox ? QStringLiteral("purchase basket sent back into the cash box")
                         : QStringLiteral("purchase basket sent back onto the account");
        }
        case 24:
            // A credit sale that vouchers paid goes back.
            record(returnSale(anyOf("SELECT DISTINCT f.fact_id FROM fact f JOIN tasdidfact p ON p.fact_id = f.fact_id "
                                    "AND p.sandid > 0 WHERE f.amil_id = 1 AND f.state = 0"),
                              coin()));
            return QStringLiteral("return of an invoice paid by vouchers");
        case 25:
            // A cash sale whose surplus the client kept goes back.
            record(returnSale(anyOf("SELECT fact_id FROM fact WHERE amil_id = 1 AND fact_type = 5 AND rest < 0 "
                                    "AND state = 0"),
                              coin()));
            return QStringLiteral("return of an overpaid cash sale");
        case 26: {
            // Goods sent back onto the account worth more than the open rest:
            // tea at 0.3, whose binary products are never exact.
            const int pieces = int(std::floor(openPurchases() / 0.3)) + 1 + pick(3);
            record(returnPurchaseBasket({bought(Tea, pieces, 0.3)}, false));
            return QStringLiteral("purchase basket worth more than the rest sent back onto the account");
        }
        case 27: {
            // Goods brought back onto the account worth more than the
            // client's open rest.
            const int pieces = int(std::floor(openCredit() / 1.01)) + 1 + pick(3);
            record(returnBasket({line(Tea, pieces)}, false));
            return QStringLiteral("basket worth more than the rest brought back onto the account");
        }
        default:
            record(cancelPurchase(anyOf("SELECT factb_id FROM factb WHERE moard_id = 1 AND state = 0")));
            return QStringLiteral("purchase cancellation");
        }
    }

    // A saved sale of the client, credit or cash, posted again: unchanged
    // (its lines, its type and what was paid at the counter) or with a new
    // cart, type and amount paid. What reached it from elsewhere stays paid.
    QString postSaleAgain()
    {
        m_gen = &m_again;
        const QString name = postSaleAgainDrawn();
        m_gen = &m_random;
        return name;
    }
    QString postSaleAgainDrawn()
    {
        const qint64 id = anyOf("SELECT fact_id FROM fact WHERE amil_id = 1 AND fact_type IN (4, 5) AND state = 0");
        if (id == 0)
            return QStringLiteral("sale posted again: none saved");
        const double elsewhere = sales::paidFromElsewhere(m_db, id).value();
        const Rows header = support::query(QStringLiteral("SELECT fact_type, paye FROM fact WHERE fact_id = ?"), {id});
        sales::SaleInput in;
        if (coin()) {
            QList<CartLine> lines;
            for (const Row& r : support::query(QStringLiteral("SELECT product_id, product_quantity, product_price "
                                                              "FROM saledprod WHERE fact_id = ? ORDER BY rowid"),
                                               {id})) {
                CartLine l = line(r.integer(QStringLiteral("product_id")), r.real(QStringLiteral("product_quantity")));
                l.ppp = r.real(QStringLiteral("product_price"));
                lines.append(l);
            }
            const auto type = sales::PayType(header.first().integer(QStringLiteral("fact_type")));
            const double paid = money::roundOnDecimalText(places, header.first().real(QStringLiteral("paye")) - elsewhere);
            in = sale(type, lines, std::max(0.0, paid));
        } else {
            const QList<CartLine> lines = cart();
            const double owed = money::roundOnDecimalText(places, cartTotal(lines) - elsewhere);
            if (coin())
                in = sale(sales::PayType::Credit, lines, amount(0, std::max(0.0, owed - 0.01)));
            else
                in = sale(sales::PayType::Cash, lines, std::max(0.0, owed));
        }
        in.editedFactId = id;
        record(sell(in));
        return QStringLiteral("sale posted again");
    }

    // No balance, rest, paid amount or box value is more than 1e-9 off a
    // multiple of the shop's last decimal.
    static void expectAtShopDecimals(const std::string& where)
    {
        SCOPED_TRACE(where);
        static const char* const stored[] = {
            "SELECT 'rasif', amil_num, rasif FROM amil",    "SELECT 'rasrec', resc_num, rasrec FROM resc",
            "SELECT 'fact.rest', fact_id, rest FROM fact",  "SELECT 'fact.paye', fact_id, paye FROM fact",
            "SELECT 'factb.rest', factb_id, rest FROM factb", "SELECT 'factb.paye', factb_id, paye FROM factb",
            "SELECT 'box', total_id, total FROM money",
        };
        for (const char* sql : stored) {
            for (const Row& r : support::query(QString::fromUtf8(sql))) {
                const QVariantList v = r.values();
                const double x = v.value(2).toDouble();
                const double units = x * 100;
                EXPECT_LE(std::abs(units - std::round(units)) / 100, 1e-9)
                    << v.value(0).toString().toStdString() << " of " << v.value(1).toLongLong() << " is "
                    << money::shortestText(x).toStdString();
            }
        }
    }

    // Whether the step posted; a refused step must have written nothing,
    // which the whole-account check after it shows.
    template <typename R>
    void record(const R& r)
    {
        m_last = r.ok();
    }
    bool m_last = false;
    std::mt19937 m_random;
    // The re-posts of sales draw from their own stream, so that the other
    // steps of a sequence stay the ones its seed always gave.
    std::mt19937 m_again;
    std::mt19937* m_gen = &m_random;
};

TEST_F(AccountSequencesTest, EveryRandomSequenceKeepsBothAccountsAndTheCashBoxWhole)
{
    struct Sequence {
        unsigned seed;
        int steps;
    };
    QList<Sequence> sequences{
        {1, 60}, {2, 60}, {3, 60}, {4, 60}, {5, 60}, {6, 60}, {7, 60}, {8, 60},
        {1001, 120}, {2024, 120}, {31337, 120}, {424242, 120},
    };
    // POS_SEQUENCE_SEEDS=N runs seeds 1 to N of 120 steps instead, to search
    // wider, and POS_SEQUENCE_SEEDS=A-B seeds A to B (so that several
    // processes can share a search); each failing seed is reported with the
    // rows as they stood before its failing step.
    if (const QString wide = qEnvironmentVariable("POS_SEQUENCE_SEEDS"); !wide.isEmpty()) {
        const QStringList ends = wide.split(QLatin1Char('-'));
        const int first = ends.size() == 2 ? ends[0].toInt() : 1;
        const int last = ends.last().toInt();
        sequences.clear();
        for (int seed = std::max(1, first); seed <= last; ++seed)
            sequences.append({unsigned(seed), 120});
    }
    const bool searching = !qEnvironmentVariableIsEmpty("POS_SEQUENCE_SEEDS");
    const auto failures = [] { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); };
    // How often each kind of step posted: every kind must post in some
    // sequence, or the sequences prove nothing of it.
    QMap<QString, int> posted;
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(QStringLiteral("seed %1").arg(s.seed).toStdString());
        freshFile();
        m_random.seed(s.seed);
        m_again.seed(s.seed + 1);
        QStringList done;
        const int failedBefore = failures();
        for (int i = 0; i < s.steps && failures() == failedBefore; ++i) {
            // Now and then, between two steps, a saved sale posted again.
            const bool again = std::uniform_int_distribution<int>(0, 5)(m_again) == 0;
            for (int k = again ? 0 : 1; k < 2; ++k) {
                m_last = false;
                const QString before = searching ? accountRowsAndLinks() : QString();
                const QString name = k == 0 ? postSaleAgain() : step();
                if (m_last)
                    posted[name]++;
                done << name + (m_last ? QStringLiteral(" OK") : QStringLiteral(" refused"));
                const std::string where = QStringLiteral("after %1").arg(done.join(QStringLiteral(", "))).toStdString();
                expectWhole(where);
                expectAtShopDecimals(where);
                // A refused step wrote nothing, and the supplier's side
                // touches no sale.
                const bool salesMoved = m_last && !name.contains(QStringLiteral("purchase")) &&
                                        !name.contains(QStringLiteral("supplier"));
                expectReportsAgree(where, salesMoved);
                if (failures() != failedBefore) {
                    if (searching)
                        ADD_FAILURE() << "rows before " << name.toStdString() << ":\n" << before.toStdString();
                    break; // the next seed starts on a fresh file
                }
            }
        }
    }
    for (const char* kind :
         {"receipt", "charge", "credit sale", "cash sale", "overpaid cash sale", "pay-all", "pay-one",
          "counter debt payment", "return", "return of an invoice paid by vouchers", "return of an overpaid cash sale",
          "basket return", "undo of a return", "sale cancellation", "sale posted again",
          "supplier debit", "supplier credit", "cash purchase", "overpaid cash purchase", "term purchase",
          "supplier pay-all", "supplier pay-one", "supplier payment from the purchase screen",
          "purchase posted again", "purchase confirmed (F2)", "purchase confirmed again (F2)", "purchase return",
          "purchase basket sent back into the cash box", "purchase basket sent back onto the account",
          "purchase cancellation", "purchase basket worth more than the rest sent back onto the account",
          "basket worth more than the rest brought back onto the account"})
        EXPECT_GT(posted.value(QString::fromUtf8(kind)), 0) << kind << " never posted";
}

} // namespace
