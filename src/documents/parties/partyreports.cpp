#include "documents/parties/partyreports.h"

#include "base/money.h"
#include "documents/common/numbertext.h"

namespace partydocs {

namespace {

ReportColumn text(const QString& heading, const QString& key, double width)
{
    return textColumn(heading, key, width);
}

ReportColumn figure(const QString& heading, const QString& key, NumberForm form, double width)
{
    return figureColumn(heading, key, form, width);
}

// Running numbers 1, 2, 3 in a "#" column `width` wide (0: as its widest number).
void numbered(ReportSpec& spec, double width)
{
    spec.numbered = true;
    spec.numberWidth = width;
    spec.numberHeadingFont = doc::Font::Default;
}

// The movement and product reports share the width in proportion to their
// columns' widths, cells filling their column: a date stays on one line
// in its narrow column, and each total stands exactly under its own.
void shares(ReportSpec& spec)
{
    spec.sizing = doc::ColumnSizing::Shares;
}

// A total of these reports: red on grey, shrunk to fit, 2 points of room.
TotalCell amount(const QString& text, double width)
{
    TotalCell c = amountTotal(text, width);
    c.padding = 2.0;
    return c;
}

TotalCell caption(double width, double padding = 0.0)
{
    TotalCell c = captionTotal(width);
    c.padding = padding;
    return c;
}

Result<doc::Document> finished(ReportSpec& spec, const Rows& rows)
{
    if (Status filled = reports::setRows(spec, rows); !filled)
        return filled.failure();
    return reports::reportA4(spec);
}

// The time, date and voucher number, as both movements begin: each on one
// line, shrunk to fit its narrow column.
std::vector<ReportColumn> momentColumns(double time, double date, double voucher)
{
    std::vector<ReportColumn> c{figure(QStringLiteral("الوقت"), QStringLiteral("time"), NumberForm::Value, time),
                                figure(QStringLiteral("التاريخ"), QStringLiteral("date"), NumberForm::Value, date),
                                figure(QStringLiteral("رقم السند"), QStringLiteral("sand"), NumberForm::Value, voucher)};
    for (ReportColumn& column : c)
        column.shrink = true;
    return c;
}

} // namespace

Result<doc::Document> paymentMovement(Party party, const Rows& rows, const DocumentHead& head, double total)
{
    const bool client = isClient(party);
    ReportSpec spec = partyFrame(Profile::Small,
        client ? QStringLiteral(" التقرير  : بحركة السداد للعملاء  ") : QStringLiteral(" التقرير  : بحركة السداد للموردين  "),
        head, periodBlocks());
    shares(spec);
    numbered(spec, 10);
    // Widths: the client's statement is wider, the supplier's amount.
    spec.columns = momentColumns(28, 28, client ? 28 : 35);
    spec.columns.push_back(text(client ? QStringLiteral("اسم العميل") : QStringLiteral("اسم المورد"), QStringLiteral("mord"), 60));
    spec.columns.push_back(text(QStringLiteral("البيان"), QStringLiteral("byn"), client ? 80 : 60));
    spec.columns.push_back(figure(QStringLiteral("المبلغ"), QStringLiteral("total"), NumberForm::Money, client ? 40 : 60));
    // The label spans the other columns, so that the total stands under
    // its own: 234 + 40 = 274, 221 + 60 = 281.
    spec.totals = {caption(client ? 234 : 221), amount(doctext::money(total, head.places), client ? 40 : 60)};
    return finished(spec, rows);
}

Result<doc::Document> debtReport(Party party, const Rows& rows, const DocumentHead& head, const DebtTotals& totals)
{
    const bool client = isClient(party);
    ReportSpec spec = partyFrame(client ? Profile::Large : Profile::Small,
        client ? QStringLiteral("التقرير  : ذمم العملاء  ") : QStringLiteral("التقرير  : المتبقي للموردين  "), head,
        {HeadBlock::Logo, HeadBlock::Header, HeadBlock::BlankLine, HeadBlock::Title, HeadBlock::Spacer});
    const QString invoicesKey = client ? QStringLiteral("dmm") : QStringLiteral("tot");
    const QString openingKey = client ? QStringLiteral("rasid") : QStringLiteral("laho");
    // The client report writes both parts in money text, the supplier's
    // without grouping; the sum is money text in both.
    const NumberForm partForm = client ? NumberForm::Money : NumberForm::Amount;
    const int places = head.places;
    ReportColumn both = figureColumn(QStringLiteral("الإجمالي"), QString(), NumberForm::Money);
    both.cell = [invoicesKey, openingKey, places](const Row& r) -> Result<QString> {
        auto invoices = numberAt(r, invoicesKey);
        if (!invoices)
            return invoices.failure();
        auto opening = numberAt(r, openingKey);
        if (!opening)
            return opening.failure();
        return doctext::money(invoices.value() + opening.value(), places);
    };
    spec.columns = {textColumn(QStringLiteral("الإسم"), QStringLiteral("name")),
                    figureColumn(QStringLiteral("الباقي من فواتير الأجل"), invoicesKey, partForm),
                    figureColumn(QStringLiteral("الباقي من الرصيد الإفتتاحي"), openingKey, partForm), std::move(both)};
    if (client) {
        // The client's own number, and cells as wide as their headings.
        ReportColumn number = recordColumn(QStringLiteral("#"), QStringLiteral("id"));
        number.width = 10;
        spec.columns.insert(spec.columns.begin(), std::move(number));
        for (ReportColumn& c : spec.columns)
            c.fixedCells = true;
    } else {
        numbered(spec, 10);
    }
    // Each total under its column, the label under the name and "#".
    spec.totals = {caption(130, client ? 0.0 : 2.0), amount(doctext::money(totals.invoices, places), 120),
                   amount(doctext::money(totals.opening, places), 120), amount(doctext::money(totals.grand, places), 120)};
    if (client) {
        for (TotalCell& c : spec.totals)
            c.shrink = false;
    }
    return finished(spec, rows);
}

Result<doc::Document> partyPayments(Party party, const Rows& rows, const DocumentHead& head, const PartyName& who,
                                    double total)
{
    const bool client = isClient(party);
    ReportSpec spec = partyFrame(Profile::Small,
        client ? QStringLiteral(" التقرير  : بحركة السداد لعميل  ") : QStringLiteral(" التقرير  : بحركة السداد لمورد  "),
        head, periodBlocks());
    spec.extraLines = {partyLine(party, who)};
    shares(spec);
    numbered(spec, 10);
    spec.columns = momentColumns(40, 40, client ? 40 : 30);
    spec.columns.push_back(text(QStringLiteral("البيان"), QStringLiteral("byn"), 120));
    spec.columns.push_back(figure(QStringLiteral(" المبلغ"), QStringLiteral("mlgh"), NumberForm::Money, 120));
    if (client)
        spec.totals = {caption(250), amount(doctext::money(total, head.places), 120)};
    else
        spec.totals = {caption(140), amount(doctext::money(total, head.places), 65)};
    return finished(spec, rows);
}

Result<doc::Document> productTotals(Party party, const Rows& rows, const DocumentHead& head, const PartyName& who,
                                    double totalAmount, double totalQuantity)
{
    const bool client = isClient(party);
    ReportSpec spec = partyFrame(Profile::Small,
        client ? QStringLiteral(" التقرير  : إجمالي حسب الصنف لعميل  ") : QStringLiteral(" التقرير  : إجمالي حسب الصنف لمورد  "),
        head, periodBlocks());
    spec.extraLines = {partyLine(party, who)};
    // A client's amounts are the lines' price times quantity: the invoices'
    // totals add the tax and take the line discounts off.
    if (client)
        spec.extraLines.push_back(reports::reportLine(QStringLiteral("المبالغ قبل الخصم والضريبة"), spec.font, 12.0));
    shares(spec);
    numbered(spec, 10);
    // The quantity is a sum of the lines' quantities: at their 3 decimals.
    ReportColumn quantity = figure(QStringLiteral("الكمية"), QStringLiteral("qunt"), NumberForm::Value, 30);
    quantity.cell = [](const Row& r) -> Result<QString> {
        return doctext::amountText(r.value(QStringLiteral("qunt")), money::quantityPlaces);
    };
    spec.columns = {figure(QStringLiteral("رقم المنتج"), QStringLiteral("brc"), NumberForm::Value, 120),
                    text(QStringLiteral("اسم المنتج"), QStringLiteral("Pname"), 120), quantity,
                    figure(QStringLiteral(" الإجمالي"), QStringLiteral("total"), NumberForm::Money, 60)};
    // 250 + 30 + 60 = 340, the table's width: each total under its column.
    spec.totals = {caption(250), amount(doctext::amountText(totalQuantity, money::quantityPlaces), 30),
                   amount(doctext::money(totalAmount, head.places), 60)};
    return finished(spec, rows);
}

} // namespace partydocs
