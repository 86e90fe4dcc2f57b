/*
 * Provides the cash box, expense and stock reports. A report that needs no further choice is a
 * function from the run to the written file: it fetches, returns on failure, then passes the rows
 * and the print details to its layout. Three others first ask for an expense account, a category
 * or a product, and build the document from a callback once the pick is made. Those callbacks keep
 * pointers to the database and the context, which must live until the document has been made.
 */
#include "documents/cashbox/boxpdfs.h"
#include "documents/cashbox/pdfmasrof.h"
#include "documents/products/stocktaking.h"
#include "documents/reports/stockpdfs.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/catalogue/stocktaking.h"
#include "domain/reports/cashmovement.h"
#include "domain/reports/expensereports.h"
#include "domain/reports/productmovement.h"
#include "domain/reports/profit.h"
#include "domain/reports/stockreports.h"
#include "domain/reports/stockvaluation.h"
#include "ui/reports/categorypicker.h"
#include "ui/reports/entries/entries.h"
#include "ui/reports/reportpickers.h"
#include "ui/reports/reportregistry.h"

namespace reportentries {
namespace {

// Each document reads the shop's currency words into its own copy of the
// report centre's units.
Result<QString> cashMovement(const ReportRun& run)
{
    const ReportContext& c = run.context;
    // This balance is read without a period, unlike m.balance, which comes with the period's
    // movement. The layout takes both, so their order in the call matters. If either read fails,
    // no document is made.
    auto balance = cashbox::readBalance(run.db);
    if (!balance)
        return balance.failure();
    auto movement = reportdata::boxrapp(run.db, c.period);
    if (!movement)
        return movement.failure();
    // A reference into movement, which therefore has to stay in scope until the layout has
    // returned.
    const reportdata::CashMovement& m = movement.value();
    arabicwords::Unit unit = c.currencyUnit;
    arabicwords::Unit subunit = c.currencySubunit;
    return boxpdfs::Boxpdf1(unit, subunit, reportdata::rowsOf(m.rows), c.period.from, c.period.to, c.printDate,
                            m.totalIn, m.totalOut, balance.value(), m.balance, c.printTime, c.logo());
}

// The total comes from the fetch together with the rows; it is not added up here.
Result<QString> allExpenses(const ReportRun& run)
{
    const ReportContext& c = run.context;
    auto expenses = reportdata::fetmasrof(run.db, c.period);
    if (!expenses)
        return expenses.failure();
    arabicwords::Unit unit = c.currencyUnit;
    arabicwords::Unit subunit = c.currencySubunit;
    return pdfmasrof::pdfmasrof1(unit, subunit, reportdata::rowsOf(expenses.value().rows), c.period.from, c.period.to,
                                 c.printDate, expenses.value().total, c.printTime, c.logo(), c.storeName);
}

// Follows the same steps as allExpenses, but with rows fetched by account and a layout of their
// own.
Result<QString> expensesByAccount(const ReportRun& run)
{
    const ReportContext& c = run.context;
    auto accounts = reportdata::expensesByAccount(run.db, c.period);
    if (!accounts)
        return accounts.failure();
    arabicwords::Unit unit = c.currencyUnit;
    arabicwords::Unit subunit = c.currencySubunit;
    return pdfmasrof::pdfmasrof2(unit, subunit, reportdata::rowsOf(accounts.value().rows), c.period.from, c.period.to,
                                 c.printDate, accounts.value().total, c.printTime, c.logo(), c.storeName);
}

// Called from pickAccount once an account is known. The account selects the rows and is also the
// last argument of the layout.
Result<QString> accountExpenses(SqlDb& db, const ReportContext& c, const QString& account)
{
    auto expenses = reportdata::accountExpenses(db, c.period, account);
    if (!expenses)
        return expenses.failure();
    arabicwords::Unit unit = c.currencyUnit;
    arabicwords::Unit subunit = c.currencySubunit;
    return pdfmasrof::pdfmasrof3(unit, subunit, reportdata::rowsOf(expenses.value().rows), c.period.from, c.period.to,
                                 c.printDate, expenses.value().total, c.printTime, c.logo(), c.storeName, account);
}

void pickAccount(const ReportRun& run)
{
    // The run is the tap's; the pick comes later and keeps what outlives it.
    QWidget* screen = run.screen;
    // Pointers, because the callbacks below capture with [=]: a captured reference would copy the
    // database or context object itself, while a pointer keeps to the original.
    SqlDb* db = &run.db;
    const ReportContext* context = &run.context;
    ReportRunner* runner = &run.runner;
    reportpickers::pickExpenseAccount(run, [=](const QString& account) {
        // The inner [=] copies account into the job, so the job does not depend on the callback's
        // parameter. The runner works on the screen, as this path opens no menu dialog.
        runner->run(screen, [=] { return accountExpenses(*db, *context, account); });
    });
}

// The fetch takes no period, and accordingly no period dates are passed to the layout.
Result<QString> inventory(const ReportRun& run)
{
    const ReportContext& c = run.context;
    auto lines = catalogue::optimizedInventoryReport(run.db);
    if (!lines)
        return lines.failure();
    arabicwords::Unit unit = c.currencyUnit;
    arabicwords::Unit subunit = c.currencySubunit;
    return magazapdfs::tsst(unit, subunit, lines.value(), c.printDate, c.printTime, c.logo());
}

Result<QString> inventoryByCategory(const ReportRun& run)
{
    const ReportContext& c = run.context;
    auto stock = reportdata::categoryInventory(run.db, c.period);
    if (!stock)
        return stock.failure();
    arabicwords::Unit unit = c.currencyUnit;
    arabicwords::Unit subunit = c.currencySubunit;
    // The total cost stands between the two period dates in this parameter list, unlike in jrdpdf3
    // below, where no dates are passed.
    return magazapdfs::jrdpdf2(unit, subunit, stock.value().rows, c.printDate, c.printTime, c.period.from,
                               stock.value().totalCost, c.period.to, c.logo());
}

// Like inventory, this reads the stock without a period. The category may be an empty optional,
// and it goes to the fetch and the layout unchanged.
Result<QString> categoryInventory(SqlDb& db, const ReportContext& c, const std::optional<QString>& category)
{
    auto stock = reportdata::gettclassmagaza(db, category);
    if (!stock)
        return stock.failure();
    arabicwords::Unit unit = c.currencyUnit;
    arabicwords::Unit subunit = c.currencySubunit;
    return magazapdfs::jrdpdf3(unit, subunit, category, stock.value().rows, c.printDate, c.printTime,
                               stock.value().totalCost, c.logo());
}

void pickCategory(const ReportRun& run)
{
    SqlDb* db = &run.db;
    const ReportContext* context = &run.context;
    // The picker receives two functions: one that loads the categories and one that makes the
    // document for the chosen category. The result is returned to the picker, so the report runner
    // is not called here.
    CategoryPicker::open(run.screen, run.screenSize, CategoryPicker::Load([db] { return reportdata::productCategories(*db); }),
                         [=](const std::optional<QString>& category) { return categoryInventory(*db, *context, category); });
}

Result<QString> expiringProducts(const ReportRun& run)
{
    const ReportContext& c = run.context;
    auto products = reportdata::expiryProducts(run.db, c.period);
    if (!products)
        return products.failure();
    // No currency units are copied in this report, as its layout takes none; the same holds for
    // the damaged products.
    return magazapdfs::jrdpdf4(products.value(), c.printDate, c.printTime, c.period.from, c.period.to, c.logo());
}

// The id selects the movements, while the name is merely handed to the layout, so the caller must
// pass the two of the same product.
Result<QString> productMovement(SqlDb& db, const ReportContext& c, qint64 productId, const QString& name)
{
    auto movements = reportdata::getProductMovements(db, productId, c.period);
    if (!movements)
        return movements.failure();
    return mordpdfs::tackproduct(movements.value(), c.printDate, c.printTime, c.period.from, c.period.to, c.logo(),
                                 name);
}

void pickProduct(const ReportRun& run)
{
    QWidget* screen = run.screen;
    SqlDb* db = &run.db;
    const ReportContext* context = &run.context;
    ReportRunner* runner = &run.runner;
    // Works like pickAccount: the id and name are copied into the job, which the runner then
    // executes on the screen.
    reportpickers::pickProduct(run, [=](qint64 productId, const QString& name) {
        runner->run(screen, [=] { return productMovement(*db, *context, productId, name); });
    });
}

Result<QString> damagedProducts(const ReportRun& run)
{
    const ReportContext& c = run.context;
    // Products are fetched for the period, whose two dates are also passed to the layout.
    auto damaged = reportdata::damagedProducts(run.db, c.period);
    if (!damaged)
        return damaged.failure();
    return magazapdfs::jrdpdf5(damaged.value(), c.printDate, c.printTime, c.period.from, c.period.to, c.logo());
}

} // namespace

// Keys: expenses01 to expenses03, detaiinven1, detaiinven3 to detaiinven7, t270.
void addStockCashReportEntries(ReportRegistry& registry)
{
    // The three addDialog entries are those that need a pick first; their functions return
    // nothing, since the document is made later in a callback. The others return their result
    // directly to the registry's caller.
    registry.addDocument(QStringLiteral("t270"), &cashMovement);
    registry.addDocument(QStringLiteral("expenses01"), &allExpenses);
    registry.addDocument(QStringLiteral("expenses02"), &expensesByAccount);
    registry.addDialog(QStringLiteral("expenses03"), &pickAccount);
    registry.addDocument(QStringLiteral("detaiinven1"), &inventory);
    registry.addDocument(QStringLiteral("detaiinven3"), &inventoryByCategory);
    registry.addDialog(QStringLiteral("detaiinven4"), &pickCategory);
    registry.addDocument(QStringLiteral("detaiinven5"), &expiringProducts);
    registry.addDialog(QStringLiteral("detaiinven6"), &pickProduct);
    registry.addDocument(QStringLiteral("detaiinven7"), &damagedProducts);
}

} // namespace reportentries
