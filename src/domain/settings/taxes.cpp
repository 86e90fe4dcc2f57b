/*
 * Keeps the list of tax rates and the links that products hold to it. Adding runs its checks in a
 * fixed order and reports the first that fails as an ordinary result, apart from database
 * failures; deleting also clears the links. Two text helpers serve the screen: one trims what is
 * typed, the other formats a stored rate.
 */
#include "domain/settings/taxes.h"

#include "base/money.h"
#include "data/sqldb.h"

namespace taxes {

Result<Rows> gettaxes(SqlDb& db)
{
    return db.readData(QStringLiteral("SELECT * FROM taxes"));
}

Result<QStringList> existtax(SqlDb& db)
{
    auto rows = db.readData(QStringLiteral("SELECT taxname FROM taxes"));
    if (!rows)
        return rows.failure();
    QStringList names;
    for (const Row& r : rows.value()) {
        const QString name = r.text(QStringLiteral("taxname"));
        if (!names.contains(name))
            names << name;
    }
    return names;
}

Result<Added> addTax(SqlDb& db, const NewTax& tax)
{
    if (tax.name.isEmpty())
        return Added{Refusal::NameEmpty};
    return db.transaction([&](Tx& tx) -> Result<Added> {
        // Checking and inserting share one transaction, so the name list read here still holds
        // when the row is inserted.
        if (existtax(tx.db()).value().contains(tax.name))
            return Added{Refusal::NameExists};
        if (tax.shortName.isEmpty())
            return Added{Refusal::ShortNameEmpty};
        bool readable = false;
        const double rate = tax.rate.toDouble(&readable);
        if (!readable)
            return Added{Refusal::RateEmpty};
        const qint64 id = tx.db()
                              .insertData(QStringLiteral("INSERT INTO taxes (taxname, taxshort, taxval) VALUES (?, ?, ?)"),
                                          {tax.name, tax.shortName, rate})
                              .value();
        return Added{std::nullopt, id};
    });
}

Status deleteTax(SqlDb& db, qint64 taxId)
{
    return db.transaction([&](Tx& tx) {
        // Neither row count is tested, so an id that is already gone still ends in success.
        tx.db().deleteData(QStringLiteral("DELETE FROM taxes WHERE tax_id = ?"), {taxId}).value();
        tx.db().updateData(QStringLiteral("UPDATE products2 SET TAX = 0 WHERE TAX = ?"), {taxId}).value();
    });
}

QString rateFieldText(const QString& typed)
{
    qsizetype end = 0;
    bool point = false;
    for (; end < typed.size(); ++end) {
        const QChar c = typed.at(end);
        // Compares with ASCII digits, so digits of other scripts end the kept part. "-3" keeps
        // nothing and ".5" is kept whole.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            continue;
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        break;
    }
    return typed.left(end);
}

QString listedRate(double taxval)
{
    return money::decimalText(taxval) + QLatin1Char('%');
}

} // namespace taxes
