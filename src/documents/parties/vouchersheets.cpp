/*
 * Builds one report out of a list of stored vouchers, each with a page set of its own. The title
 * and the order of the heading blocks are settled once for the party; the loop then reads each
 * row, works out its amount and its payment method, and adds a page set to the shared spec. The
 * report is laid out only after the last voucher has been read, so one unreadable amount stops the
 * whole run and no partial document comes back.
 */
#include "documents/parties/vouchersheets.h"

#include "documents/common/numbertext.h"
#include "domain/clients/clientcodes.h"
#include "domain/parties/suppliercodes.h"

namespace partydocs {

using namespace doc;

namespace {

// A labelled value: the English label at the left (one line, shrunk to
// fit), the value in the middle, the Arabic label at the right (wrapping).
TableRow labelled(const QString& english, Node value, const QString& arabic)
{
    // One box serves all three cells. The lambda borrows it by reference and is used only within
    // this call.
    Box b;
    b.padding = QMarginsF(2, 2, 2, 2);
    const auto cell = [&b](Node content) { return box(std::move(content), b); };
    return tableRow({cell(text(english, centredStyle(Font::Ht, 12, Direction::LeftToRight, true))), cell(std::move(value)),
                     cell(reports::frameText(arabic, centredStyle(Font::Ht, 12, Direction::RightToLeft)))});
}

// Takes the rows by value so that the caller can move them in.
Node threeColumns(std::vector<TableRow> rows)
{
    Table t;
    t.widths = {1, 1, 1};
    t.border = 1.0;
    t.rows = std::move(rows);
    return table(std::move(t));
}

// Without shrink a long text wraps, as a voucher's statement may; the party's name is printed with
// it and is made smaller instead.
Node arabicValue(const QString& s, bool shrink = false)
{
    return reports::frameText(s, centredStyle(Font::Ht, 12, Direction::RightToLeft, shrink));
}

} // namespace

// The codes of both parties are first brought to one Method, so the texts are written once. An
// unknown code ends on the same dash that voucherSheets prints for a missing one.
QString methodText(Party party, qint64 fid, int typeDaf)
{
    const suppliers::codes::Method method = party == Party::Client ? clients::codes::methodOf(fid, typeDaf)
                                                                   : suppliers::codes::methodOf(fid, typeDaf);
    // There is no default label, so a compiler that checks switches over enums can point out a
    // method added later.
    switch (method) {
    case suppliers::codes::Method::Cash: return QStringLiteral("  نقدا   ");
    case suppliers::codes::Method::Card: return QStringLiteral("بطاقة");
    case suppliers::codes::Method::Cheque: return QStringLiteral("شيك");
    case suppliers::codes::Method::Unknown: break;
    }
    return QStringLiteral("—");
}

// The receipt flag holds for the whole list and is not read from the rows: it chooses the title
// and the label beside the name, so receipts and payments need a call each.
Result<doc::Document> voucherSheets(Party party, const Rows& vouchers, const DocumentHead& head, bool receipt,
                                    const reports::CurrencyWords& words)
{
    const bool client = party == Party::Client;
    const QString title = client ? (receipt ? QStringLiteral("سند قبض عميل  ") : QStringLiteral("سند صرف عميل  "))
                                 : (receipt ? QStringLiteral("سند قبض مورد  ") : QStringLiteral("سند صرف مورد  "));
    // The client sheet sets its heading between gaps of 10 under a blank
    // line, the supplier sheet 20 under the logo.
    std::vector<HeadBlock> order = client
        ? std::vector<HeadBlock>{HeadBlock::Logo, HeadBlock::SmallGap, HeadBlock::BlankLine, HeadBlock::SmallGap,
                                 HeadBlock::Header, HeadBlock::SmallGap, HeadBlock::Title, HeadBlock::Spacer, HeadBlock::Lines}
        : std::vector<HeadBlock>{HeadBlock::Logo, HeadBlock::Spacer, HeadBlock::Header, HeadBlock::SmallGap,
                                 HeadBlock::Title, HeadBlock::Spacer, HeadBlock::Lines};
    reports::ReportSpec spec = partyFrame(Profile::Small, title, head, std::move(order));
    const int places = head.places;

    Box amountBox;
    amountBox.width = 160;
    amountBox.border = 1.0;
    amountBox.padding = QMarginsF(2, 2, 2, 2);
    const TextStyle figures = centredStyle(Font::Default, 16, Direction::LeftToRight);
    TextStyle said = centredStyle(Font::Ht, 12, Direction::RightToLeft);

    // pageSets is optional and must hold a value before the loop adds to it. An empty voucher list
    // leaves it set, with no page sets in it.
    spec.pageSets.emplace();
    for (int i = 0; i < vouchers.size(); ++i) {
        // The leading :: names the data row of the global namespace, whatever the opened doc
        // namespace declares.
        const ::Row& v = vouchers[i];
        auto amount = numberAt(v, QStringLiteral("mlgh"));
        if (!amount) {
            // The failure is copied and only its detail changed, so the rest of it reaches the
            // caller as it was. The count starts from 1: a bad amount at index 2 reads "voucher 3:
            // ...". The old detail is put in last, so a percent mark in it is not taken for a
            // placeholder.
            Failure f = amount.failure();
            f.detail = QStringLiteral("voucher %1: %2").arg(i + 1).arg(f.detail);
            return f;
        }
        // Null is tested first because toLongLong turns it into 0, which would then be looked up
        // as if it were a stored code.
        const QVariant typeDaf = v.value(QStringLiteral("typedaf"));
        const QString method = typeDaf.isNull() ? QStringLiteral("—")
                                                : methodText(party, v.integer(QStringLiteral("fid")), int(typeDaf.toLongLong()));
        // The amount in words is made from the same number and decimal places as the boxed figure
        // below, so a change to one must be made to both.
        std::vector<TableRow> rows{
            labelled(QStringLiteral("No :"),
                     text(doctext::valueText(v.value(QStringLiteral("sand"))), centredStyle(Font::Ht, 18, Direction::LeftToRight, true)),
                     QStringLiteral("السند رقم :")),
            receipt ? labelled(QStringLiteral("Recived From"), arabicValue(v.text(QStringLiteral("name")), true),
                               QStringLiteral(" إستلمنا من السيد (ة):"))
                    : labelled(QStringLiteral("Pay To Mr/Mrs"), arabicValue(v.text(QStringLiteral("name")), true),
                               QStringLiteral(" تم تسليم السيد/السيدة")),
            labelled((QStringLiteral("Amount ") + words.unit.unit).trimmed(),
                     reports::frameText(reports::inWords(amount.value(), places, words), said),
                     QStringLiteral("مبلغ  قدره :")),
            labelled(QStringLiteral("Payment against"), arabicValue(doctext::valueText(v.value(QStringLiteral("byn")))),
                     QStringLiteral(" و ذلك مقابل  :")),
        };
        std::vector<TableRow> methodRows{
            labelled(QStringLiteral("Cash or Chq"), arabicValue(method), QStringLiteral("نقدا أو شيك :")),
            labelled(QStringLiteral("Cheque No :"), arabicValue(QStringLiteral("00")), QStringLiteral("شيك رقم :")),
            labelled(QStringLiteral("Bank :"), arabicValue(QStringLiteral(" 00 ")), QStringLiteral(" مسحوب على بنك :")),
        };
        // Everything below the heading goes in as extra lines, printed in this order. Both row
        // lists are made anew for each voucher, so moving them out is harmless.
        reports::PageSet sheet;
        sheet.extraLines = {
            row({box(text(QStringLiteral("# ") + doctext::money(amount.value(), places) + QStringLiteral(" #"), figures),
                     amountBox)},
                Spread::End),
            threeColumns(std::move(rows)),
            gap(20),
            reports::reportLine(QStringLiteral("طريقة الدفع  "), Font::Ht, 18),
            threeColumns(std::move(methodRows)),
            row({arabicValue(QStringLiteral(" المحاسب :")), arabicValue(QStringLiteral(" المستلم :"))}, Spread::SpaceBetween),
        };
        spec.pageSets->sets.push_back(std::move(sheet));
    }
    return reports::reportA4(spec);
}

} // namespace partydocs
