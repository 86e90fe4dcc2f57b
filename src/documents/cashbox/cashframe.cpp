#include "documents/cashbox/cashframe.h"

#include "base/pos.h"
#include "data/sqldb.h"
#include "documents/engine/output.h"
#include "domain/settings/shopsettings.h"

namespace cashdocs {
namespace {

reports::ReportSpec frameOf(const CashHead& head, const QString& title)
{
    reports::ReportSpec spec;
    spec.logoBase64 = head.logo;
    spec.logoFit = doc::ImageFit::NaturalUpTo;
    spec.logoSize = 60.0;
    spec.headerSpread = doc::Spread::SpaceEvenly;
    spec.date = head.printDate;
    spec.time = head.time;
    spec.storeName = head.storeName;
    spec.title = title;
    spec.period = std::make_pair(head.from, head.to);
    spec.places = head.places;
    return spec;
}

} // namespace

reports::ReportSpec cashFrame(const CashHead& head, const QString& title)
{
    reports::ReportSpec spec = frameOf(head, title);
    spec.variant = reports::TemplateVariant::brand();
    spec.margins = QMarginsF(5, 5, 5, 5);
    spec.head = {reports::HeadBlock::Logo, reports::HeadBlock::Header, reports::HeadBlock::Title,
                 reports::HeadBlock::Period, reports::HeadBlock::Lines, reports::HeadBlock::Spacer};
    return spec;
}

reports::ReportSpec expenseFrame(const CashHead& head, const QString& title)
{
    reports::ReportSpec spec = frameOf(head, title);
    spec.variant = {reports::ShopMark::StoreName, 16, 12, 18, 18, 12};
    spec.margins = QMarginsF(10, 20, 10, 20);
    spec.head = {reports::HeadBlock::Logo,  reports::HeadBlock::Header, reports::HeadBlock::Title,
                 reports::HeadBlock::Lines, reports::HeadBlock::Period, reports::HeadBlock::Spacer};
    return spec;
}

QString inWords(double amount, const CashHead& head, const arabicwords::Unit& unit, const arabicwords::Unit& subunit)
{
    return arabicwords::amountInWords(amount, head.places, unit, subunit);
}

CashHead headOf(const QString& from, const QString& to, const QString& printDate, const QString& time,
                const QString& logo, const QString& storeName)
{
    return CashHead{from, to, printDate, time, logo, storeName, pos::decimalplaces};
}

Status readUnits(arabicwords::Unit& unit, arabicwords::Unit& subunit)
{
    auto shop = settings::load(pos::sqldb());
    if (!shop)
        return shop.failure();
    unit.unit = shop.value().omla;
    subunit.unit = shop.value().omlapart.value_or(QString());
    return {};
}

Result<QString> writeDocument(const Result<doc::Document>& document)
{
    if (!document)
        return document.failure();
    return doc::output::writeToDocuments(document.value(), QStringLiteral("1.pdf"));
}

} // namespace cashdocs
