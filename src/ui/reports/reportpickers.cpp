/*
 * Opens the search dialog for clients, suppliers, products or expense accounts. Each picker
 * supplies a search over the run's database, the column to show, and a callback that takes the
 * needed columns out of the picked row. Only products are read in pages; the others give no
 * function for further rows. The calls return while the dialog is still open, so a choice arrives
 * later through the callback.
 */
#include "ui/reports/reportpickers.h"

#include "base/texts/s.h"
#include "domain/cashbox/expense.h"
#include "domain/catalogue/productnames.h"
#include "domain/clients/clientnames.h"
#include "domain/suppliers/supplierlist.h"
#include "ui/reports/productsearchdialog.h"

namespace reportpickers {
namespace {

// Products come a page at a time, each page after the last id shown.
constexpr int productPage = 100;

// One page of matches, at most 100 rows, starting after afterId. Continuing by id instead of by
// row count means the next page does not depend on how many rows came before.
Result<Rows> productsAfter(SqlDb& db, const QString& text, qint64 afterId)
{
    catalogue::NameSearch search;
    search.text = text;
    search.afterId = afterId;
    search.limit = productPage;
    return catalogue::productsNamed(db, search);
}

} // namespace

ProductSearchDialog* pickClient(const ReportRun& run, std::function<void(qint64, const QString&)> picked)
{
    // The searches run after this function has returned, so they capture a pointer to the database
    // and not the run, which may be gone by then. The database itself must outlive the dialog.
    SqlDb* db = &run.db;
    return ProductSearchDialog::show(
        run.screen, QStringLiteral("amil_name"), S::Findclient(),
        [db](const QString& text) { return clients::Serchforamil(*db, text); },
        [picked = std::move(picked)](const Row& r) {
            picked(r.integer(QStringLiteral("amil_num")), r.text(QStringLiteral("amil_name")));
        },
        run.screenSize);
}

ProductSearchDialog* pickSupplier(const ReportRun& run, std::function<void(qint64, const QString&)> picked)
{
    SqlDb* db = &run.db;
    return ProductSearchDialog::show(
        run.screen, QStringLiteral("resc_name"), S::Suppliersearch(),
        [db](const QString& text) { return suppliers::readSuppliers(*db, text); },
        [picked = std::move(picked)](const Row& r) {
            picked(r.integer(QStringLiteral("resc_num")), r.text(QStringLiteral("resc_name")));
        },
        run.screenSize);
}

ProductSearchDialog* pickProduct(const ReportRun& run, std::function<void(qint64, const QString&)> picked)
{
    // The first search starts after id 0; the last argument continues from what is already listed.
    SqlDb* db = &run.db;
    return ProductSearchDialog::show(
        run.screen, QStringLiteral("product_name"), S::srch8(),
        [db](const QString& text) { return productsAfter(*db, text, 0); },
        [picked = std::move(picked)](const Row& r) {
            picked(r.integer(QStringLiteral("product_id")), r.text(QStringLiteral("product_name")));
        },
        run.screenSize,
        [db](const QString& text, const Rows& shown) {
            // If the last row shown has product_id 140, the next page asks for ids after 140.
            // last() needs at least one row, so this must not be called with an empty list.
            return productsAfter(*db, text, shown.last().integer(QStringLiteral("product_id")));
        });
}

// An account is identified by its text alone, so the callback gets no number.
ProductSearchDialog* pickExpenseAccount(const ReportRun& run, std::function<void(const QString&)> picked)
{
    SqlDb* db = &run.db;
    return ProductSearchDialog::show(
        run.screen, QStringLiteral("foracc"), S::type(),
        // Every matching account: no limit on the list.
        [db](const QString& text) { return cashbox::getSuggestionss(*db, text, -1); },
        [picked = std::move(picked)](const Row& r) { picked(r.text(QStringLiteral("foracc"))); }, run.screenSize);
}

} // namespace reportpickers
