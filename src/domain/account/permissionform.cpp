#include "domain/account/permissionform.h"

#include "data/sqldb.h"
#include "domain/account/permissions.h"
#include "domain/account/users.h"

namespace account {
namespace {

PermissionEntry entry(const char* key, const char* label, const char* column)
{
    return {QString::fromLatin1(key), QString::fromUtf8(label), QString::fromLatin1(column)};
}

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

} // namespace

const QList<PermissionCategory>& permissionCategories()
{
    static const QList<PermissionCategory> categories{
        {QStringLiteral("sales"), QStringLiteral("المبيعات"), QStringLiteral("ison"), QStringLiteral("الوصول للمبيعات"),
         {entry("edit", "السماح بتعديل الفاتورة", "ison2"), entry("discount", "السماح بالخصم", "ison3"),
          entry("changePrice", "السماح بتعديل سعر البيع", "ison4"),
          entry("changeDate", "السماح بتعديل تاريخ الفاتورة", "ison5"),
          entry("credit", "السماح بالبيع بالاجل", "ison6"), entry("cancel", "السماح بإلغاء الفاتورة", "ison7"),
          entry("return", "السماح بإرجاع الفاتورة", "ison8"), entry("payment", "السماح بتسديد رصيد العميل", "ison9")}},
        {QStringLiteral("purchases"), QStringLiteral("المشتريات"), QStringLiteral("ison11"),
         QStringLiteral("الوصول للمشتريات"),
         {entry("edit", "السماح بتعديل الفاتورة", "ison12"), entry("discount", "السماح بالخصم", "ison13"),
          entry("changeCost", "السماح بتعديل سعر التكلفة", "ison14"),
          entry("changeDate", "السماح بتعديل تاريخ الفاتورة", "ison15"),
          entry("credit", "السماح بالشراء بالاجل", "ison16"), entry("cancel", "السماح بإلغاء الفاتورة", "ison17"),
          entry("return", "السماح بإرجاع الفاتورة", "ison18"),
          entry("payment", "السماح بتسديد رصيد المورد", "ison19")}},
        {QStringLiteral("inventory"), QStringLiteral("المخزون"), QStringLiteral("ison31"),
         QStringLiteral("الوصول للمخزون"),
         {entry("add", "السماح بإضافة منتجات", "ison32"), entry("edit", "السماح بتعديل بيانات المنتجات", "ison33"),
          entry("delete", "السماح بحذف و تجميد المنتجات", "ison34"),
          entry("changePrices", "السماح بتعديل أسعار المنتجات", "ison35")}},
        {QStringLiteral("suppliers"), QStringLiteral("الموردين"), QStringLiteral("ison21"),
         QStringLiteral("الوصول للموردين"),
         {entry("add", "السماح بإضافة موردين", "ison22"), entry("edit", "السماح بتعديل بيانات الموردين", "ison23"),
          entry("payment", "السماح بتسديد فواتير الاجل للموردين", "ison24"),
          entry("changeBalance", "السماح بتعديل الأرصدة للموردين", "ison25")}},
        {QStringLiteral("customers"), QStringLiteral("العملاء"), QStringLiteral("ison26"),
         QStringLiteral("الوصول للعملاء"),
         {entry("add", "السماح بإضافة عملاء", "ison27"), entry("edit", "السماح بتعديل بيانات العملاء", "ison28"),
          entry("payment", "السماح بتسديد فواتير الاجل للعملاء", "ison29"),
          entry("changeBalance", "السماح بتعديل الأرصدة للعملاء", "ison30")}},
        {QStringLiteral("cashier"), QStringLiteral("الصندوق"), QStringLiteral("ison20"),
         QStringLiteral("الوصول للصندوق"),
         {entry("withdraw", "السماح بالخصم من الصندوق", "ison37"),
          entry("deposit", "السماح بالإضافة للصندوق", "ison38")}},
        {QStringLiteral("expenses"), QStringLiteral("المصروفات"), QStringLiteral("ison39"),
         QStringLiteral("الوصول للمصروفات"), {entry("add", "السماح بإضافة مصروفات", "ison39")}},
        {QStringLiteral("reports"), QStringLiteral("التقارير"), QStringLiteral("ison40"),
         QStringLiteral("الوصول للتقارير"), {entry("view", "السماح بالإستعلامات و طباعة التقارير", "ison40")}},
        {QStringLiteral("settings"), QStringLiteral("الإعدادات"), QStringLiteral("ison41"),
         QStringLiteral("الوصول للإعدادات"),
         {entry("backup", "نسح احتياطي / استعادة للبيانات", "ison42"), entry("tax", "الضريبة", "ison43"),
          entry("store", "إعدادات المتجر", "ison44"), entry("data", "معالجة البيانات", "ison45")}},
    };
    return categories;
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
    for (const QString& column : savedColumns())
        m_values.insert(column, false);
}

Result<PermissionForm> PermissionForm::load(SqlDb& db, qint64 userId)
{
    auto rows = db.readData(QStringLiteral("SELECT * FROM salhyat WHERE id_aml = ?"), {userId});
    if (!rows)
        return rows.failure();
    PermissionForm form;
    if (rows.value().isEmpty())
        return form;
    const Row& row = rows.value().first();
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
    m_values.insert(e->column, on);
}

QList<bool> PermissionForm::values() const
{
    QList<bool> list;
    for (const QString& column : savedColumns())
        list << value(column);
    return list;
}

Status PermissionForm::save(SqlDb& db, qint64 userId) const
{
    return db.transaction([&](Tx& tx) -> Status {
        // A user deleted meanwhile has no row to keep the rights in.
        if (readRowid(tx.db(), userId).isEmpty())
            return Failure::ofKey(QStringLiteral("userMissing"), QStringLiteral("no user %1").arg(userId));
        return Updatesalahyat(tx.db(), userId, values());
    });
}

} // namespace account
