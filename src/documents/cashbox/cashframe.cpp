/*
 * Prepares the report spec that the cash-box and the expense documents start from. Both frames
 * first take the common head, logo and period options from frameOf, then add their own variant,
 * margins and block order.
 */
#include "documents/cashbox/cashframe.h"

namespace cashdocs {
namespace {

reports::ReportSpec frameOf(const reports::DocumentHead& head, const QString& title)
{
    reports::ReportSpec spec;
    // setHead runs first, so that the logo and spread options set after it hold.
    reports::setHead(spec, head, title);
    spec.logoFit = doc::ImageFit::NaturalUpTo;
    spec.logoSize = 60.0;
    spec.headerSpread = doc::Spread::SpaceEvenly;
    // Every cash document has its period line, blank dates when none.
    spec.period = head.period.value_or(std::pair<QString, QString>());
    return spec;
}

} // namespace

reports::ReportSpec cashFrame(const reports::DocumentHead& head, const QString& title)
{
    reports::ReportSpec spec = frameOf(head, title);
    spec.variant = reports::TemplateVariant::brand();
    spec.margins = QMarginsF(5, 5, 5, 5);
    spec.head = {reports::HeadBlock::Logo, reports::HeadBlock::Header, reports::HeadBlock::Title,
                 reports::HeadBlock::Period, reports::HeadBlock::Lines, reports::HeadBlock::Spacer};
    return spec;
}

reports::ReportSpec expenseFrame(const reports::DocumentHead& head, const QString& title)
{
    reports::ReportSpec spec = frameOf(head, title);
    spec.variant = {reports::ShopMark::StoreName, 16, 12, 18, 18, 12};
    spec.margins = QMarginsF(10, 20, 10, 20);
    // The extra lines stand above the period here and below it in the cash frame, so an account
    // line comes before the dates.
    spec.head = {reports::HeadBlock::Logo,  reports::HeadBlock::Header, reports::HeadBlock::Title,
                 reports::HeadBlock::Lines, reports::HeadBlock::Period, reports::HeadBlock::Spacer};
    return spec;
}

} // namespace cashdocs
