#include "data/startup/startsequence.h"

#include "data/selsec.h"
#include "data/startup/clientopenings.h"
#include "data/startup/clientpayments.h"
#include "data/startup/keptpurchaselines.h"
#include "data/startup/ownobjects.h"
#include "data/sqldb.h"
#include "data/startup/datepadding.h"
#include "data/startup/repairs.h"
#include "data/startup/searchindex.h"
#include "data/startup/seeds.h"

namespace startup {

const QStringList& startIndexes()
{
    static const QStringList statements = QStringList{
        // The counter's scan: a code, then the product by its main barcode.
        QStringLiteral("CREATE INDEX IF NOT EXISTS Barcode_barcode ON Barcode (barcode)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS products2_product_brc ON products2 (product_brc)"),
        // The counter's name search on every keystroke: the name is matched
        // on the index, among the products on sale, before a row is read.
        QStringLiteral("CREATE INDEX IF NOT EXISTS products2_name_search ON products2 (state, visibl, product_name)"),
        // The product lists of the selling screens (panel grid, all-products
        // list, favourites): every condition they count and filter on is
        // read from the index alone, whatever the catalogue's size.
        QStringLiteral("CREATE INDEX IF NOT EXISTS products2_lists ON products2 "
                       "(state, visibl, product_name, product_quantity, price_unit, classname, isfav)"),
        // Sale posting: a client's open invoices (balance, surplus spread),
        // an invoice's lines, payments, surplus links, vouchers and cash
        // journal (re-post, reprint), and the client found by exact name.
        QStringLiteral("CREATE INDEX IF NOT EXISTS fact_amil_state ON fact (amil_id, state)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS saledprod_fact ON saledprod (fact_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS tasdidfact_fact ON tasdidfact (fact_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS tasdidfactfromfact_fromfact ON tasdidfactfromfact (fromfact_id)"),
        // The surplus of other invoices that paid an invoice (a client's
        // statement, a return), found on the invoice paid.
        QStringLiteral("CREATE INDEX IF NOT EXISTS tasdidfactfromfact_fact ON tasdidfactfromfact (fact_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS sandam_fid ON sandam (fid)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS editboxmoney_source ON editboxmoney (typename, tablee_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS amil_name ON amil (amil_name)"),
        // The product forms: a name with its unit (refused twice), the
        // variants of one name.
        QStringLiteral("CREATE INDEX IF NOT EXISTS products2_name_unit ON products2 (product_name, price_unit)"),
        // Deleting a product: whether any document line refers to it.
        QStringLiteral("CREATE INDEX IF NOT EXISTS saledprod_product ON saledprod (product_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS buyprod_product ON buyprod (product_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS bonlist2_product ON bonlist2 (product_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS bonlist_product ON bonlist (product_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS retprod_product ON retprod (product_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS magazaoutprod_product ON magazaoutprod (product_id)"),
        // The client debts list on every keystroke, the settle screen's total
        // and the voucher debt: the rests of a client's open credit
        // invoices, read from the index without visiting the invoices.
        QStringLiteral("CREATE INDEX IF NOT EXISTS fact_amil_open ON fact (amil_id, state, fact_type, rest)"),
        // The delete rule of the client list: a client's vouchers and returns.
        QStringLiteral("CREATE INDEX IF NOT EXISTS sandam_amil ON sandam (amil_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS freturn_momid ON freturn (momid)"),
        // The return of an invoice, looked up by the invoice's number, and
        // the lines of a return.
        QStringLiteral("CREATE INDEX IF NOT EXISTS freturn_fid ON freturn (f_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS retprod2_fr ON retprod2 (fr_id)"),
        // A supplier's open purchase invoices (the balance its vouchers print).
        QStringLiteral("CREATE INDEX IF NOT EXISTS factb_moard_state ON factb (moard_id, state)"),
        // The supplier debts list on every keystroke and the hub's figures:
        // the rests of a supplier's open credit invoices, read from the index
        // without visiting the invoices.
        QStringLiteral("CREATE INDEX IF NOT EXISTS factb_moard_open ON factb (moard_id, state, fact_type, rest)"),
        // The supplier delete guard: a supplier's vouchers, purchase returns
        // and purchase orders.
        QStringLiteral("CREATE INDEX IF NOT EXISTS sandmo_resc ON sandmo (resc_num)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS fbreturn_momid ON fbreturn (momid)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS bonc2_amil ON bonc2 (amil_id)"),
        // A purchase invoice's lines (the settlement screen's detailed report).
        QStringLiteral("CREATE INDEX IF NOT EXISTS buyprod_factb ON buyprod (factb_id)"),
        // Purchase posting: an invoice's payment rows and the vouchers they
        // name, the surplus links of an overpaid invoice and into an
        // invoice, the supplier found by exact name, a purchase order's lines.
        QStringLiteral("CREATE INDEX IF NOT EXISTS tasdidfactb_factb ON tasdidfactb (factb_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS tasdidfactb_sandid ON tasdidfactb (sandid)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS tasdidfactbfromfact_fromfactb ON tasdidfactbfromfact (fromfactb_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS tasdidfactbfromfact_factb ON tasdidfactbfromfact (factb_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS resc_name ON resc (resc_name)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS bonlist2_bon ON bonlist2 (bon_id)"),
        // The lines of a purchase return, and of a cancelled purchase.
        QStringLiteral("CREATE INDEX IF NOT EXISTS retprod_fbr ON retprod (fbr_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS canceldbey_factb ON canceldbey (factb_id)"),
        // The return a purchase line went back with, found from the line
        // (the product movement): the return of an invoice by its number.
        QStringLiteral("CREATE INDEX IF NOT EXISTS fbreturn_fid ON fbreturn (f_id)"),
        // The deleted-products basket: its rows of one product number, and
        // the barcodes of one product that a restore takes along.
        QStringLiteral("CREATE INDEX IF NOT EXISTS deletedprod_product ON deletedprod (product_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS Barcode_product ON Barcode (product_id)"),
        // The voucher list and its cancellation: the payment rows of a voucher.
        QStringLiteral("CREATE INDEX IF NOT EXISTS tasdidfact_sand ON tasdidfact (sandid)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS tasdidfactb_sand ON tasdidfactb (sandid)"),
        // The stocktaking sheet: the sold and returned quantities of each
        // product summed from the indexes alone, in product order.
        QStringLiteral("CREATE INDEX IF NOT EXISTS saledprod_product_quantity ON saledprod (product_id, product_quantity)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS retprod2_product ON retprod2 (product_id, product_quantity, fr_id)"),
        // The reports of a period: each table's rows of the period found on
        // its date, not by reading the table (the sales with their state,
        // which the sales reports filter on beside the date).
        QStringLiteral("CREATE INDEX IF NOT EXISTS fact_date_state ON fact (date, state)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS factb_date ON factb (date)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS sandam_date ON sandam (date)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS sandmo_date ON sandmo (date)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS editboxmoney_date ON editboxmoney (date)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS Masrofat_date ON Masrofat (date)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS freturn_date ON freturn (date)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS fbreturn_date ON fbreturn (date)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS expproducts_date ON expproducts (date)"),
        // A party's statement of a period: a client's invoices, vouchers and
        // returns found on the client and the date, so that a year's
        // statement does not read the client's other years. The invoices'
        // and the vouchers' indexes hold the amounts the opening balance
        // sums, which reads every earlier row of the client from the index
        // alone; the lines with a discount of their own (the few whose
        // discount an invoice's total has to give back) are found on their
        // invoice in an index of those lines alone, in the order of the
        // lines (an invoice's discounts are summed in the same order as
        // before, to the last bit).
        QStringLiteral("CREATE INDEX IF NOT EXISTS fact_amil_sums ON fact "
                       "(amil_id, state, date, fact_type, total, rimis, paye, returner)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS sandam_amil_sums ON sandam (amil_id, date, sand_type, mlgh)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS freturn_momid_date ON freturn (momid, date)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS saledprod_discounted ON saledprod (fact_id) WHERE rimis <> 0"),
        // The payments of a client's invoices in a period: each invoice's
        // payment rows of the period found on the invoice and the date.
        QStringLiteral("CREATE INDEX IF NOT EXISTS tasdidfact_fact_date ON tasdidfact (fact_id, date)"),
        // A product's movement: its stock journal rows found on the product.
        QStringLiteral("CREATE INDEX IF NOT EXISTS addtomagaza_product ON addtomagaza (product_id)"),
        // Purchase orders keep their date in `time`.
        QStringLiteral("CREATE INDEX IF NOT EXISTS bonc2_time ON bonc2 (time)"),
        // The cancelled invoices' lines by invoice, and the log of re-posted
        // invoices by the day of the re-posting.
        QStringLiteral("CREATE INDEX IF NOT EXISTS canceldsla_fact ON canceldsla (fact_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS editedfact_day ON editedfact (dayedit)"),
        // The reports that look up the product of every line of a period
        // (a year holds hundreds of thousands): its unit, its current cost
        // or its category, each read from an index of that one column, small enough
        // to stay in memory, keyed on the product's number as the reports
        // join lines to products (reportsql::productOfLine).
        QStringLiteral("CREATE INDEX IF NOT EXISTS products2_line_unit ON products2 (product_id + 0, price_unit)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS products2_line_cost ON products2 (product_id + 0, price_cost)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS products2_line_class ON products2 (product_id + 0, classname)"),
        // The cost of goods sold: the purchase lines product by product,
        // each with its invoice, cost and quantity, read from the index in
        // product order without visiting the lines.
        QStringLiteral("CREATE INDEX IF NOT EXISTS buyprod_product_costs ON buyprod "
                       "(product_id, factb_id, product_cost, product_quantity)"),
        // The dates that may want padding at the start, one index a dated
        // table (datepadding.h).
    } + unpaddedDateIndexes();
    return statements;
}

namespace {

Status createIndexes(SqlDb& db)
{
    return db.transaction([&](Tx& tx) {
        for (const QString& statement : startIndexes()) {
            // A table or a column that its own repair could not make (and
            // reports) gets its index at the start that makes it.
            const Status made = tx.db().execute(statement);
            if (!made && (made.failure().detail.contains(QStringLiteral("no such table"))
                          || made.failure().detail.contains(QStringLiteral("no such column"))))
                continue;
            made.value();
        }
    });
}

} // namespace

QList<Step> dataSteps(const QString& logoText)
{
    return {
        // The cash-box row (`money` 1), when missing.
        {QStringLiteral("total"), &total},
        // The settings row (`iadadat` 1) and the unit names, when missing.
        {QStringLiteral("ss"), [logoText](SqlDb& db) { return ss(db, logoText); }},
        // The alert-switches row (`notif` 1), when missing.
        {QStringLiteral("noti"), &noti},
        // Columns: a product's visibility, favourite and description; five switches.
        {QStringLiteral("addColumnIfNotExists"), &addColumnIfNotExists},
        // Columns: two more settings switches.
        {QStringLiteral("addColumnIfNotExists2"), &addColumnIfNotExists2},
        // Column: the kind of a stock-journal row.
        {QStringLiteral("addColumnIfNotExists3"), &addColumnIfNotExists3},
        // Tables: the surplus links of both sides and the year-closing openings.
        {QStringLiteral("faaaf"), &faaaf},
        // Column: the seller of a sales invoice.
        {QStringLiteral("addColusertofacts"), &addColusertofacts},
        // Table: the last price of each product to each client.
        {QStringLiteral("addtable"), &addtable},
        // Columns: a sale's change handed back, the time marks of invoices; their
        // times in Western digits.
        {QStringLiteral("checktime"), &checktime},
        // Removes the barcodes of products gone for good.
        {QStringLiteral("checkbar"), &checkbar},
        // Column: how a sales return gave its money back.
        {QStringLiteral("addReturnRefundMode"), &addReturnRefundMode},
        // Column: what of the client's balance a sales return gave back.
        {QStringLiteral("addReturnCreditBack"), &addReturnCreditBack},
        // Column: how a purchase-return line names its return.
        {QStringLiteral("addReturnLineKind"), &addReturnLineKind},
        // Column: how a purchase return gave its money back.
        {QStringLiteral("addPurchaseReturnRefundMode"), &addPurchaseReturnRefundMode},
        // Column: what a purchase's return or cancellation left on account.
        {QStringLiteral("addPurchaseLeftOnAccount"), &addPurchaseLeftOnAccount},
        // Settings column: the last cash-journal row whose time a start checked.
        {QStringLiteral("addJournalTimesMark"), &addJournalTimesMark},
        // Stocks a binary hair away from 3 decimals written at 3 decimals.
        {QStringLiteral("cleanStockNoise"), &cleanStockNoise},
        // Settings column: the decimals the money was last cleaned at.
        {QStringLiteral("addMoneyNoiseMark"), &addMoneyNoiseMark},
        // Balances, rests and the box a binary hair off the shop's decimals, cleaned.
        {QStringLiteral("cleanMoneyNoise"), &cleanMoneyNoise},
        // The users and their rights, the remembered logins, the shop's login
        // lock and the failed logins: on a file that had users before the
        // lock moved into it, the lock starts on.
        {QStringLiteral("loginRights"), &selsec::createLoginTables},
        // A users table of older versions gives its ids once from now on.
        {QStringLiteral("userIdsOnce"), &selsec::giveUserIdsOnce},
        // The indexes of the lookups that must stay fast as the file grows.
        {QStringLiteral("startIndexes"), &createIndexes},
        // One-digit months and days of stored dates padded; after the
        // indexes: the dates are found on them.
        {QStringLiteral("padStoredDates"), &padStoredDates},
        // Last: the tables their triggers watch have every column by now.
        // The product search index, the names version and the kept tables
        // (ownobjects.h).
        {QStringLiteral("ownObjects"), &createOwnObjects},
    };
}

QList<StepFailure> runAll(SqlDb& db, const QString& logoText)
{
    QList<StepFailure> failures;
    for (const Step& step : dataSteps(logoText)) {
        Status done = step.run(db);
        if (!done)
            failures.append({step.name, done.failure()});
        // A step that met a damaged page leaves the file to the last good
        // copy: no later step writes on it.
        if (!done && done.failure().key == QLatin1String("dataFileDamaged"))
            break;
    }
    return failures;
}

} // namespace startup
