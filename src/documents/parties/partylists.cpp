/*
 * Builds the lists that show many clients or suppliers with their balances, debts or remaining
 * amounts. Each one picks its title and row keys by party, takes a frame from listFrame, sets
 * columns and totals, and ends in finished, which fills the rows and makes the pages. Totals come
 * from the rows in some lists and from the caller in others, so a change to the rows does not
 * reach every total. Where a cell is computed, its function runs on the row and may fail the
 * document.
 */
#include "documents/parties/partylists.h"

#include "documents/common/numbertext.h"

namespace partydocs {

namespace {

const QString zeroText = QStringLiteral("0.00");

// The lists' blocks: the client lists begin with the logo.
reports::ReportSpec listFrame(Party party, Profile profile, const QString& title, const DocumentHead& head)
{
    // The title stands above the date row here, and the logo goes in front of everything for
    // clients only.
    std::vector<HeadBlock> order{HeadBlock::BlankLine, HeadBlock::Title, HeadBlock::Header, HeadBlock::Spacer};
    if (isClient(party))
        order.insert(order.begin(), HeadBlock::Logo);
    return partyFrame(profile, title, head, std::move(order));
}

// The last step of every list: columns and totals must be in place before it, as setRows fills the
// spec in place and the pages are made from it straight after.
Result<doc::Document> finished(ReportSpec& spec, const Rows& rows)
{
    if (Status filled = reports::setRows(spec, rows); !filled)
        return filled.failure();
    return reports::reportA4(spec);
}

// An amount column whose cell is computed from the row.
ReportColumn computedColumn(const QString& heading, std::function<Result<QString>(const Row&)> cell)
{
    // The key stays empty because the cell function finds its value in the row itself.
    ReportColumn c = figureColumn(heading, QString(), NumberForm::Amount);
    c.cell = std::move(cell);
    return c;
}

} // namespace

Result<doc::Document> balancesList(Party party, const Rows& rows, const DocumentHead& head, double total)
{
    const bool client = isClient(party);
    ReportSpec spec = listFrame(party, client ? Profile::Large : Profile::Small,
        client ? QStringLiteral("التقرير  :العملاء المتبقي لهم أرصدة ") : QStringLiteral("التقرير  :الموردين المتبقي عندهم أرصدة "),
        head);
    const QString phoneKey = client ? QStringLiteral("amil_number") : QStringLiteral("resc_number");
    const QString balanceKey = client ? QStringLiteral("rasif") : QStringLiteral("rasrec");
    const int places = head.places;

    ReportColumn phone = figureColumn(QStringLiteral("رقم الهاتف"), phoneKey, NumberForm::Value);
    // A null phone prints as a single space; anything else prints as stored.
    phone.cell = [phoneKey](const Row& r) -> Result<QString> {
        return r.isNull(phoneKey) ? QStringLiteral(" ") : doctext::valueText(r.value(phoneKey));
    };
    ReportColumn balance = figureColumn(
        client ? QStringLiteral(" إجمالي المتبقي للعميل") : QStringLiteral(" إجمالي المتبقي عند المورد"), balanceKey,
        NumberForm::Amount);
    if (!client) {
        // What the supplier owes: the balance with its sign turned.
        balance.cell = [balanceKey, places](const Row& r) -> Result<QString> {
            // A stored balance of -250 prints as 250, and 250 prints as -250. A value that is no
            // number is printed as it stands and does not fail the list, unlike in
            // openingBalancesList.
            const QVariant v = r.value(balanceKey);
            if (const auto x = doctext::numberOf(v))
                return doctext::amount(-*x, places);
            return doctext::valueText(v);
        };
    }
    spec.columns = {recordColumn(QStringLiteral("#"), client ? QStringLiteral("amil_num") : QStringLiteral("resc_num")),
                    textColumn(QStringLiteral("الإسم"), client ? QStringLiteral("amil_name") : QStringLiteral("resc_name")),
                    std::move(phone), std::move(balance)};
    // The total is printed as the caller gives it. No sign is turned here, not even for suppliers,
    // whose cells are turned above, so the caller passes the sign that is to be printed.
    spec.totals = {captionTotal(client ? 170 : 169), amountTotal(doctext::amount(total, places), 80)};
    return finished(spec, rows);
}

Result<doc::Document> debtsList(Party party, const Rows& rows, const DocumentHead& head)
{
    const bool client = isClient(party);
    ReportSpec spec = listFrame(party, client ? Profile::Large : Profile::Small,
        client ? QStringLiteral("التقرير  : ذمم العملاء  ") : QStringLiteral("التقرير  : المتبقي للموردين  "), head);
    spec.columns = {recordColumn(QStringLiteral("#"), QStringLiteral("id")),
                    textColumn(QStringLiteral("الإسم"), QStringLiteral("name")),
                    figureColumn(QStringLiteral("الباقي من فواتير الأجل"), QStringLiteral("tot"), NumberForm::Amount),
                    figureColumn(QStringLiteral("الباقي من الرصيد الإفتتاحي"), QStringLiteral("laho"), NumberForm::Amount),
                    figureColumn(QStringLiteral("الإجمالي"), QStringLiteral("tott"), NumberForm::Amount)};
    // The third sum is added up from its own key and not from the other two, so the totals row
    // repeats what the column shows even if a row's parts do not add up.
    const auto tot = sumOf(rows, QStringLiteral("tot"));
    const auto laho = sumOf(rows, QStringLiteral("laho"));
    const auto tott = sumOf(rows, QStringLiteral("tott"));
    // Every sum is tested before value() is called on it below. If several keys hold bad values,
    // the failure returned is the first in this order.
    for (const auto* sum : {&tot, &laho, &tott}) {
        if (!*sum)
            return sum->failure();
    }
    const int places = head.places;
    spec.totals = {captionTotal(93), amountTotal(doctext::amount(tot.value(), places), 85),
                   amountTotal(doctext::amount(laho.value(), places), 85),
                   amountTotal(doctext::amount(tott.value(), places), 85)};
    return finished(spec, rows);
}

Result<doc::Document> remainingList(Party party, const Rows& rows, const DocumentHead& head,
                                    const std::optional<GivenSums>& sums)
{
    const bool client = isClient(party);
    ReportSpec spec = listFrame(party, Profile::Small,
        client ? QStringLiteral("التقرير  : المبالغ المتبقيه للعملاء  ") : QStringLiteral("التقرير  : المبالغ المتبقيه للموردين  "),
        head);
    // The form of the cells matches that of the totals below: money text for clients and plain
    // amounts for suppliers.
    const NumberForm form = client ? NumberForm::Money : NumberForm::Amount;
    spec.columns = {recordColumn(QStringLiteral("#"), client ? QStringLiteral("id") : QStringLiteral("moard_id")),
                    textColumn(QStringLiteral("الإسم"), QStringLiteral("name")),
                    figureColumn(QStringLiteral("إجمالي المبالغ"), QStringLiteral("total"), form),
                    figureColumn(QStringLiteral("إجمالي المدفوع"), QStringLiteral("paye"), form),
                    figureColumn(QStringLiteral("الباقي"), QStringLiteral("rest"), form)};
    const int places = head.places;
    if (client) {
        // The client list fixes every width, so that its totals stand
        // exactly under their columns: 15 + 4 x 120 = 3 x 120 + 135.
        spec.columns[0].width = 15;
        // The loop takes references so that the flag reaches the spec's own columns. The caption's
        // 135 covers the 15 of the "#" and the 120 of the name; changing any width means changing
        // the totals with it.
        for (ReportColumn& c : spec.columns)
            c.fixedCells = true;
        // For clients the sums are taken from the rows, and the sums argument is not read.
        const auto rest = sumOf(rows, QStringLiteral("rest"));
        const auto paye = sumOf(rows, QStringLiteral("paye"));
        const auto total = sumOf(rows, QStringLiteral("total"));
        for (const auto* sum : {&rest, &paye, &total}) {
            if (!*sum)
                return sum->failure();
        }
        spec.totals = {captionTotal(135), amountTotal(doctext::money(total.value(), places), 120),
                       amountTotal(doctext::money(paye.value(), places), 120),
                       amountTotal(doctext::money(rest.value(), places), 120)};
    } else {
        // Supplier totals are the caller's, and a default GivenSums stands in when none are
        // passed; the rows are not added up.
        const GivenSums given = sums.value_or(GivenSums{});
        spec.totals = {captionTotal(93), amountTotal(doctext::amount(given.total, places), 85),
                       amountTotal(doctext::amount(given.paid, places), 85),
                       amountTotal(doctext::amount(given.rest, places), 85)};
    }
    return finished(spec, rows);
}

Result<doc::Document> openingBalancesList(Party party, const Rows& rows, const DocumentHead& head)
{
    const bool client = isClient(party);
    ReportSpec spec = listFrame(party, Profile::Large,
        client ? QStringLiteral("التقرير  : الرصيد الإفتتاحي العملاء  ") : QStringLiteral("التقرير  : الرصيد الإفتتاحي للموردين  "),
        head);
    // The same key feeds the three computed columns and the totals. A balance above zero is in the
    // party's favour, and one below zero is owed by the party.
    const QString key = client ? QStringLiteral("rasif") : QStringLiteral("rasrec");
    const int places = head.places;
    // The client list writes money text, the supplier list amounts
    // without grouping.
    const auto form = [client, places](double x) { return client ? doctext::money(x, places) : doctext::amount(x, places); };

    // Each row fills one of the two side columns and puts the zero text in the other: 300 gives
    // 300 here and zero beside it, and -120 gives zero here. A balance of exactly 0 is formatted
    // here as a number. The key and the form are captured by copy, so the column holds its own.
    ReportColumn owedTo = computedColumn(QStringLiteral("المبلغ له"), [key, form](const Row& r) -> Result<QString> {
        auto x = numberAt(r, key);
        if (!x)
            return x.failure();
        return x.value() >= 0 ? form(x.value()) : zeroText;
    });
    owedTo.fill = reports::lightGreen();
    ReportColumn owedBy = computedColumn(QStringLiteral("المبلغ عليه"), [key, form](const Row& r) -> Result<QString> {
        auto x = numberAt(r, key);
        if (!x)
            return x.failure();
        // The sign is turned so that the debt prints positive: -120 shows as 120 under this
        // heading.
        return x.value() < 0 ? form(-x.value()) : zeroText;
    });
    owedBy.fill = reports::lightRed();
    // The net: a client's debt shows positive, a supplier's balance with its own sign.
    ReportColumn net = computedColumn(QStringLiteral("الإجمالي"), [key, form, client](const Row& r) -> Result<QString> {
        auto x = numberAt(r, key);
        if (!x)
            return x.failure();
        // With a balance of -120, a client's row shows 120 and a supplier's shows -120.
        return form(client ? -x.value() : x.value());
    });
    spec.columns = {recordColumn(QStringLiteral("#"), client ? QStringLiteral("amil_num") : QStringLiteral("resc_num")),
                    textColumn(QStringLiteral("الإسم"), client ? QStringLiteral("amil_name") : QStringLiteral("resc_name")),
                    std::move(owedTo), std::move(owedBy), std::move(net)};

    double positive = 0;
    double negative = 0;
    double overall = 0;
    // Balances of 300, -120 and 50 leave 350 in positive, -120 in negative and 230 in overall. The
    // totals then print 350 and 120, and a net of -230 for clients or 230 for suppliers. A zero
    // balance falls to the negative side and adds nothing. With no rows all three stay 0.
    for (const Row& r : rows) {
        auto x = numberAt(r, key);
        if (!x)
            return x.failure();
        (x.value() > 0 ? positive : negative) += x.value();
        overall += x.value();
    }
    // Both nets keep their sign, as their column does: a client's net debt
    // prints positive and a net balance in the clients' favour negative.
    spec.totals = {captionTotal(client ? 93 : 92), amountTotal(form(positive), 85), amountTotal(form(-negative), 85),
                   amountTotal(form(client ? -overall : overall), 85)};
    // A balance that is no number has already ended the function in the loop above, before the
    // cells are computed.
    return finished(spec, rows);
}

} // namespace partydocs
