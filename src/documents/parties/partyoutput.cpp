#include "documents/parties/partyoutput.h"

#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/settings/shopsettings.h"

#include <QDebug>

namespace partydocs {

DocumentHead headOf(const QString& date, const QString& time, const QString& logo)
{
    return DocumentHead{date, time, logo, pos::decimalplaces};
}

Result<QString> writeDocument(const Result<doc::Document>& document, const QString& fileName)
{
    if (!document)
        return document.failure();
    return doc::output::writeToDocuments(document.value(), fileName);
}

Result<Words> currencyWords(arabicwords::Unit& unit, arabicwords::Unit& subunit)
{
    auto shop = settings::load(pos::sqldb());
    if (!shop)
        return shop.failure();
    unit.unit = shop.value().omla;
    subunit.unit = shop.value().omlapart.value_or(QString());
    return Words{doctext::arabicWords(), unit.unit, subunit.unit};
}

Status logged(Status status)
{
    if (!status)
        qWarning().noquote() << QStringLiteral("voucher not printed:") << status.failure().key << status.failure().detail;
    return status;
}

Status printVoucher(const doc::Document& document, const doc::output::Sender& printer)
{
    return logged(printer ? printer(document) : Status(Failure::ofKey(QStringLiteral("printerNotChosen"))));
}

} // namespace partydocs
