/*
 * Holds the fixed table of report sections and answers lookups on it. sections() owns the one
 * copy; allEntries and isCatalogued walk it on each call, so a key added there is known to both at
 * once. Tile texts are not in the table: entryText fetches them by key.
 */
#include "ui/reports/reportcatalogue.h"

#include "base/messages.h"
#include "base/texts/s.h"

namespace reportcatalogue {

const QList<Section>& sections()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Titles are stored as functions, not texts: a title is looked up when called and
    // follows a language change.
    static const QList<Section> all{
        {QStringLiteral("suppliers"), &S::suppliers, 1,
         {QStringLiteral("r01"), QStringLiteral("custsmo"), QStringLiteral("custsmo01"), QStringLiteral("custsmo02"),
          QStringLiteral("custsmo03"), QStringLiteral("custsmo04"), QStringLiteral("custsmo05"),
          QStringLiteral("custsmo06"), QStringLiteral("custsmo07"), QStringLiteral("custsmo08"),
          QStringLiteral("custsmo09")}},
        {QStringLiteral("expenses"), &S::expenses, 1,
         {QStringLiteral("expenses01"), QStringLiteral("expenses02"), QStringLiteral("expenses03")}},
        {QStringLiteral("purchases"), &S::purchases, 2,
         {QStringLiteral("r30"), QStringLiteral("r040"), QStringLiteral("r041"), QStringLiteral("r042"),
          QStringLiteral("r043")}},
        {QStringLiteral("stock"), &S::stock, 2,
         {QStringLiteral("detaiinven1"), QStringLiteral("detaiinven3"), QStringLiteral("detaiinven4"),
          QStringLiteral("detaiinven5"), QStringLiteral("detaiinven6"), QStringLiteral("detaiinven7")}},
        {QStringLiteral("customers"), &S::customers, 3,
         {QStringLiteral("t04"), QStringLiteral("custstt"), QStringLiteral("custopenblnc"),
          QStringLiteral("custopenblnc2"), QStringLiteral("custopenblnc3"), QStringLiteral("custopenblnc4"),
          QStringLiteral("custopenblnc5"), QStringLiteral("custopenblnc6"), QStringLiteral("custopenblnc7"),
          QStringLiteral("custopenblnc8"), QStringLiteral("custopenblnc9"), QStringLiteral("custopenblnc10")}},
        {QStringLiteral("store"), &S::Stoore, 3, {QStringLiteral("Stoore1"), QStringLiteral("disp5")}},
        {QStringLiteral("sales"), &S::sales, 4,
         {QStringLiteral("Rapoortbey"), QStringLiteral("r029"), QStringLiteral("disp6"), QStringLiteral("r3"),
          QStringLiteral("r4"), QStringLiteral("r0402"), QStringLiteral("r19"), QStringLiteral("r019"),
          QStringLiteral("t27"), QStringLiteral("r010")}},
        {QStringLiteral("cashier"), &S::cashier, 4,
         {QStringLiteral("t270"), QStringLiteral("mal"), QStringLiteral("mal1")}},
    };
    return all;
}

// Joins the entry lists in table order. The suppliers fill indexes 0 to 10, so "expenses01" comes
// at index 11.
QStringList allEntries()
{
    QStringList keys;
    for (const Section& s : sections())
        keys << s.entries;
    return keys;
}

// The match is exact and case-sensitive: "Stoore1" is found, "stoore1" is not. Section keys do not
// count, so "suppliers" gives false.
bool isCatalogued(const QString& key)
{
    for (const Section& s : sections()) {
        if (s.entries.contains(key))
            return true;
    }
    return false;
}

// The key goes straight to the message lookup, without a check that it is in the catalogue.
QString entryText(const QString& key)
{
    return messages::byKey(key);
}

} // namespace reportcatalogue
