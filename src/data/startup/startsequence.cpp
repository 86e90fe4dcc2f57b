#include "data/startup/startsequence.h"

#include "data/clientopenings.h"
#include "data/clientpayments.h"
#include "data/keptpurchaselines.h"
#include "data/ownobjects.h"
#include "data/searchindex.h"
#include "data/selsec.h"
#include "data/sqldb.h"
#include "data/startup/datepadding.h"
#include "data/startup/repairs.h"
#include "data/startup/seeds.h"

namespace startup {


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
        {QStringLiteral("startIndexes"), &createOwnIndexes},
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
