/*
 * Reads and writes the supplier register, with a name test in front of adding. Adding runs the
 * test and the insert in one transaction and reports a refused name as an ordinary outcome, not as
 * a failure. Editing is a single update without that test. On the way in each field passes through
 * one helper that keeps empty text from becoming a missing value; on the way out another turns
 * whatever type is stored into text.
 */
#include "domain/suppliers/supplierrecord.h"

#include "base/money.h"
#include "data/sqldb.h"

namespace suppliers {
namespace {

// A name is long enough with more than one character.
constexpr int shortestName = 2;

// A column may hold numbers as well as text. A double goes through `decimalText` because
// QVariant's own conversion can give exponent form for very large or very small values; whole
// numbers take the default branch and give their digits.
QString textOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
        return money::decimalText(v.toDouble());
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

// A field as written: an empty field writes the empty text, never none.
QVariant typed(const QString& text)
{
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

} // namespace

// EXISTS gives one row whether or not the name is found, so taking the first row needs no check
// for an empty result.
Result<bool> calculateElementCount(SqlDb& db, const QString& name)
{
    auto rows = db.readData(QStringLiteral("SELECT EXISTS (SELECT 1 FROM resc WHERE resc_name = ?) AS taken"), {name});
    if (!rows)
        return rows.failure();
    return rows.value().first().integer(QStringLiteral("taken")) != 0;
}

// The length counts blanks too: "a" is too short, " a" passes. Both text tests come before the
// query, so a name refused by them never reaches the database.
Result<NameProblem> nameProblem(SqlDb& db, const QString& name)
{
    // A name of blanks only is no name, however long.
    if (name.size() < shortestName || name.trimmed().isEmpty())
        return NameProblem::TooShort;
    auto taken = calculateElementCount(db, name);
    if (!taken)
        return taken.failure();
    return taken.value() ? NameProblem::Exists : NameProblem::None;
}

Result<AddOutcome> addSupplier(SqlDb& db, const SupplierFields& f)
{
    return db.transaction([&](Tx& tx) -> Result<AddOutcome> {
        AddOutcome out;
        out.refused = nameProblem(tx.db(), f.name).value();
        if (out.refused != NameProblem::None)
            return out;
        // The values are bound by position: `rc` goes to `resc_nmnis` and `nis` to `resc_nmrc`.
        // Changing the column order means changing the value order with it.
        out.supplierId = tx.db()
                             .insertData(QStringLiteral("INSERT INTO resc (resc_name, resc_address, resc_number, "
                                                        "resc_nmmf, resc_nmai, resc_nmnis, resc_nmrc, rasrec, resdmm) "
                                                        "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                                         {typed(f.name), typed(f.address), typed(f.phone), typed(f.nif), typed(f.ai), typed(f.rc),
                                          typed(f.nis)})
                             .value();
        return out;
    });
}

Status editSupplier(SqlDb& db, qint64 supplierId, const SupplierFields& f)
{
    // Here `resc_nmrc` stands before `resc_nmnis`, the reverse of the insert, so `nis` is bound
    // before `rc`. The pairing of field and column is the same in both.
    auto changed = db.updateData(QStringLiteral("UPDATE resc SET resc_name = ?, resc_address = ?, resc_number = ?, "
                                                "resc_nmmf = ?, resc_nmai = ?, resc_nmrc = ?, resc_nmnis = ? "
                                                "WHERE resc_num = ?"),
                                 {typed(f.name), typed(f.address), typed(f.phone), typed(f.nif), typed(f.ai), typed(f.nis),
                                  typed(f.rc), supplierId});
    if (!changed)
        return changed.failure();
    // SQLite counts a matched row even when its values stay the same, so saving unchanged fields
    // still gives 1 and 0 means the supplier is gone.
    if (changed.value() != 1)
        return Failure::ofKey(QStringLiteral("supplierDeletedElsewhere"), QStringLiteral("supplier %1").arg(supplierId));
    return {};
}

Result<std::optional<SupplierFields>> supplierFields(SqlDb& db, qint64 supplierId)
{
    auto rows = db.readData(QStringLiteral("SELECT resc_name, resc_address, resc_number, resc_nmmf, resc_nmai, "
                                           "resc_nmnis, resc_nmrc FROM resc WHERE resc_num = ?"),
                            {supplierId});
    if (!rows)
        return rows.failure();
    if (rows.value().isEmpty())
        return std::optional<SupplierFields>();
    const Row& r = rows.value().first();
    const auto text = [&r](const char* column) { return textOf(r.value(QString::fromLatin1(column))); };
    return std::optional<SupplierFields>(SupplierFields{text("resc_name"), text("resc_address"), text("resc_number"),
                                                        text("resc_nmmf"), text("resc_nmai"), text("resc_nmnis"),
                                                        text("resc_nmrc")});
}

} // namespace suppliers
