/*
 * Binds the permissions dialog to one row of `salhyat`. A category table built per language ties
 * each category and entry key to a column, and PermissionForm keeps one on/off value per column
 * name, so every read and change by key goes through that table first. load() fills the values
 * from the user's row, setMain() and setSub() change them in memory only, and save() hands them as
 * an ordered list to Updatesalahyat(). That list is matched to columns by position, so values()
 * and Updatesalahyat() must both follow savedColumns().
 */
#include "domain/account/permissionform.h"

#include "base/texts/language.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/account/permissions.h"
#include "domain/account/users.h"

#include <map>

namespace account {
namespace {

PermissionEntry entry(const char* key, const QString& label, const char* column)
{
    return {QString::fromLatin1(key), label, QString::fromLatin1(column)};
}

// Looks up the category first, because entry keys repeat between categories: "edit" is ison2 under
// sales but ison12 under purchases. Gives null when either key is unknown. The pointer leads into
// the cached list of permissionCategories(), so it must not be deleted.
const PermissionEntry* findEntry(const QString& category, const QString& key)
{
    const PermissionCategory* c = permissionCategory(category);
    if (!c)
        return nullptr;
    for (const PermissionEntry& e : c->entries)
        if (e.key == key)
            return &e;
    return nullptr;
}

// The categories with their texts in the language of the moment.
QList<PermissionCategory> makeCategories()
{
    // The column numbers do not follow the order of the categories: the cashier has ison20 as its
    // main column but ison37 and ison38 for its entries. In expenses and reports the single entry
    // shares the main column, so both switches read and write the same value. A column added here
    // must also stand in savedColumns(), or its value is neither loaded nor saved.
    return {
        {QStringLiteral("sales"), S::rightsSales(), QStringLiteral("ison"), S::rightsSalesAccess(),
         {entry("edit", S::rightsEditInvoice(), "ison2"), entry("discount", S::rightsDiscount(), "ison3"),
          entry("changePrice", S::rightsChangePrice(), "ison4"),
          entry("changeDate", S::rightsChangeDate(), "ison5"),
          entry("credit", S::rightsCreditSale(), "ison6"), entry("cancel", S::rightsCancelInvoice(), "ison7"),
          entry("return", S::rightsReturnInvoice(), "ison8"), entry("payment", S::rightsClientPayment(), "ison9")}},
        {QStringLiteral("purchases"), S::rightsPurchases(), QStringLiteral("ison11"),
         S::rightsPurchasesAccess(),
         {entry("edit", S::rightsEditInvoice(), "ison12"), entry("discount", S::rightsDiscount(), "ison13"),
          entry("changeCost", S::rightsChangeCost(), "ison14"),
          entry("changeDate", S::rightsChangeDate(), "ison15"),
          entry("credit", S::rightsCreditPurchase(), "ison16"), entry("cancel", S::rightsCancelInvoice(), "ison17"),
          entry("return", S::rightsReturnInvoice(), "ison18"),
          entry("payment", S::rightsSupplierPayment(), "ison19")}},
        {QStringLiteral("inventory"), S::rightsStock(), QStringLiteral("ison31"),
         S::rightsStockAccess(),
         {entry("add", S::rightsAddProducts(), "ison32"), entry("edit", S::rightsEditProducts(), "ison33"),
          entry("delete", S::rightsDeleteProducts(), "ison34"),
          entry("changePrices", S::rightsChangePrices(), "ison35")}},
        {QStringLiteral("suppliers"), S::rightsSuppliers(), QStringLiteral("ison21"),
         S::rightsSuppliersAccess(),
         {entry("add", S::rightsAddSuppliers(), "ison22"), entry("edit", S::rightsEditSuppliers(), "ison23"),
          entry("payment", S::rightsPaySuppliers(), "ison24"),
          entry("changeBalance", S::rightsSupplierBalances(), "ison25")}},
        {QStringLiteral("customers"), S::rightsClients(), QStringLiteral("ison26"),
         S::rightsClientsAccess(),
         {entry("add", S::rightsAddClients(), "ison27"), entry("edit", S::rightsEditClients(), "ison28"),
          entry("payment", S::rightsPayClients(), "ison29"),
          entry("changeBalance", S::rightsClientBalances(), "ison30")}},
        {QStringLiteral("cashier"), S::rightsCashBox(), QStringLiteral("ison20"),
         S::rightsCashBoxAccess(),
         {entry("withdraw", S::rightsWithdraw(), "ison37"),
          entry("deposit", S::rightsDeposit(), "ison38")}},
        {QStringLiteral("expenses"), S::rightsExpenses(), QStringLiteral("ison39"),
         S::rightsExpensesAccess(), {entry("add", S::rightsAddExpenses(), "ison39")}},
        {QStringLiteral("reports"), S::rightsReports(), QStringLiteral("ison40"),
         S::rightsReportsAccess(), {entry("view", S::rightsViewReports(), "ison40")}},
        {QStringLiteral("settings"), S::rightsSettings(), QStringLiteral("ison41"),
         S::rightsSettingsAccess(),
         {entry("backup", S::rightsBackup(), "ison42"), entry("tax", S::rightsTax(), "ison43"),
          entry("store", S::rightsShopSettings(), "ison44"), entry("data", S::rightsDataProcessing(), "ison45")}},
    };
}

} // namespace

const QList<PermissionCategory>& permissionCategories()
{
    // Built once a language; a map keeps every list where it is, so that a
    // reference given out in one language stays good after a switch.
    static std::map<QString, QList<PermissionCategory>> byLanguage;
    const QString language = texts::localeName();
    auto found = byLanguage.find(language);
    // The labels are fetched as plain strings when a list is built, so each language needs a list
    // of its own. Later calls in the same language reuse it.
    if (found == byLanguage.end())
        found = byLanguage.emplace(language, makeCategories()).first;
    return found->second;
}

const PermissionCategory* permissionCategory(const QString& key)
{
    for (const PermissionCategory& c : permissionCategories())
        if (c.key == key)
            return &c;
    return nullptr;
}

PermissionForm::PermissionForm()
{
    // Starts from savedColumns() rather than from the categories, so the form has a value for each
    // column that will be written.
    for (const QString& column : savedColumns())
        m_values.insert(column, false);
}

// A failed query is passed on as a failure, while a user without a row gives a form with
// everything off. The caller can so tell "no rights yet" from "could not be read".
Result<PermissionForm> PermissionForm::load(SqlDb& db, qint64 userId)
{
    auto rows = db.readData(QStringLiteral("SELECT * FROM salhyat WHERE id_aml = ?"), {userId});
    if (!rows)
        return rows.failure();
    PermissionForm form;
    if (rows.value().isEmpty())
        return form;
    const Row& row = rows.value().first();
    // Any number other than 0 counts as on. Columns outside savedColumns() are left out of the
    // form, and saving does not touch them.
    for (const QString& column : savedColumns())
        form.m_values.insert(column, row.integer(column) != 0);
    return form;
}

bool PermissionForm::mainValue(const QString& category) const
{
    const PermissionCategory* c = permissionCategory(category);
    return c && value(c->mainColumn);
}

bool PermissionForm::subValue(const QString& category, const QString& entry) const
{
    const PermissionEntry* e = findEntry(category, entry);
    return e && value(e->column);
}

// Turning a category off also clears its entries, so no entry stays on under a closed category.
// Turning it on again does not bring them back; each has to be set anew.
void PermissionForm::setMain(const QString& category, bool on)
{
    const PermissionCategory* c = permissionCategory(category);
    if (!c)
        return;
    m_values.insert(c->mainColumn, on);
    if (!on) {
        for (const PermissionEntry& e : c->entries)
            m_values.insert(e.column, false);
    }
}

void PermissionForm::setSub(const QString& category, const QString& entry, bool on)
{
    const PermissionEntry* e = findEntry(category, entry);
    // The entries of a category whose main switch is off cannot be set.
    if (!e || !mainValue(category))
        return;
    // For expenses and reports this writes the main column itself. Setting expenses "add" to off
    // turns ison39 off, and from then on the check above refuses to set it on again until
    // setMain() has opened the category.
    m_values.insert(e->column, on);
}

QList<bool> PermissionForm::values() const
{
    QList<bool> list;
    // The order matters: Updatesalahyat() binds the first value to `ison`, the second to `ison2`
    // and so on, without seeing any column names.
    for (const QString& column : savedColumns())
        list << value(column);
    return list;
}

Status PermissionForm::save(SqlDb& db, qint64 userId) const
{
    // The check for the user and the write share one transaction. Without the check a missing user
    // would go unnoticed, since the insert in Updatesalahyat() simply adds no row for an id that
    // `artists` does not hold.
    return db.transaction([&](Tx& tx) -> Status {
        // A user deleted meanwhile has no row to keep the rights in.
        if (readRowid(tx.db(), userId).isEmpty())
            return Failure::ofKey(QStringLiteral("userMissing"), QStringLiteral("no user %1").arg(userId));
        return Updatesalahyat(tx.db(), userId, values());
    });
}

} // namespace account
