/*
 * Turns one voucher into a printable document, for A4 or for the roll. Both builders gather label
 * and value rows into a three-column table, move that table into the document's blocks, and name
 * the document from its title and number. Small helpers settle what the two papers share: the
 * logo, the wording for a receipt or a payment, and the wording for the balance. The balance is
 * split in two on both papers, its sign choosing the label and its magnitude giving the figure, so
 * neither may be printed without the other.
 */
#include "documents/parties/vouchers.h"

#include "documents/common/numbertext.h"
#include "documents/common/reporttemplate.h"
#include "documents/engine/imagedata.h"

#include <cmath>

namespace partydocs {

using namespace doc;

namespace {

TextStyle arabic(double size)
{
    return centredStyle(Font::Ht, size, Direction::RightToLeft);
}

bool isClient(const Voucher& v)
{
    return v.party == Party::Client;
}

// When the stored text gives no image a gap of 1 takes its place, so both builders can put the
// result among their blocks without testing it.
Node logoBlock(const Voucher& v)
{
    if (auto logo = imagedata::fromBase64(v.logo))
        return column({image(*logo, ImageFit::Width, 60.0)});
    return gap(1.0);
}

// A balance of exactly 0 falls on the same side as a negative one. For a client, 50 and -50 print
// the same figure, 50, and differ by this label alone.
QString balanceLabel(const Voucher& v)
{
    const bool owes = v.balance > 0;
    if (isClient(v))
        return owes ? QStringLiteral("   رصيد العميل عليكم") : QStringLiteral("   رصيد العميل لكم");
    return owes ? QStringLiteral("   رصيد المورد عليكم") : QStringLiteral("   رصيد المورد لكم");
}

// Receipt or payment alone decides the label; clients and suppliers share it.
QString partyLabelLatin(const Voucher& v)
{
    return v.receipt ? QStringLiteral("Rec.from Mr/Mrs") : QStringLiteral("Pay To Mr/Mrs");
}

QString partyLabelArabic(const Voucher& v)
{
    return v.receipt ? QStringLiteral(" استلمت من السيد/السيدة") : QStringLiteral(" تم تسليم السيد/السيدة");
}

// One cell of a voucher table: its content centred in a box.
Node cell(Node content, QMarginsF padding)
{
    Box b;
    b.padding = padding;
    return box(std::move(content), b);
}

Table threeColumns()
{
    Table t;
    t.widths = {1, 1, 1};
    t.border = 1.0;
    return t;
}

} // namespace

Document voucherA4(const Voucher& v)
{
    const bool client = isClient(v);
    const QMarginsF inset(2, 2, 2, 2);
    Table t = threeColumns();
    // Appends to t by reference, so the order of the calls is the order on paper. The value comes
    // as a finished node because the rows differ in size, direction and wrapping.
    const auto addRow = [&](const QString& latinLabel, Node value, const QString& arabicLabel) {
        t.rows.push_back(tableRow({cell(text(latinLabel, centredStyle(Font::Ht, 12, Direction::LeftToRight, true)), inset),
                                   cell(std::move(value), inset), cell(reports::frameText(arabicLabel, arabic(12)), inset)}));
    };
    // The last argument makes a value shrink to fit its cell, which keeps a long name from
    // wrapping.
    const auto value = [](const QString& s, double size, Direction direction) {
        return reports::frameText(s, centredStyle(Font::Ht, size, direction, true));
    };
    // The sign is dropped because balanceLabel already tells it: -75 prints as 75 beside the label
    // for what the shop owes.
    const double magnitude = std::abs(v.balance);
    const QString remaining = doctext::money(magnitude, v.places);

    addRow(QStringLiteral("No :"), value(QString::number(v.number), 18, Direction::LeftToRight), QStringLiteral("السند رقم :"));
    addRow(QStringLiteral("Date"), value(v.date, 18, Direction::LeftToRight), QStringLiteral(" التاريخ "));
    addRow(partyLabelLatin(v), value(v.name, 12, Direction::RightToLeft), partyLabelArabic(v));
    // The words run from the right edge of their cell, as a paragraph.
    TextStyle words = arabic(12);
    words.align = HAlign::Right;
    Box wordsBox;
    wordsBox.padding = inset;
    wordsBox.halign = HAlign::Right;
    // Trimming matters when the currency is empty: the label is then "Amount" with no space after
    // it.
    const QString amountLabel = (QStringLiteral("Amount ") + v.currency).trimmed();
    // Built by hand because addRow would put the words in a centred cell; wordsBox holds them to
    // the right.
    t.rows.push_back(tableRow({cell(text(amountLabel, centredStyle(Font::Ht, 12, Direction::LeftToRight, true)), inset),
                               box(reports::frameText(v.words, words), wordsBox), cell(text(QStringLiteral("مبلغ  قدره :"), arabic(12)), inset)}));
    addRow(QStringLiteral("Payment against"), reports::frameText(v.statement, arabic(12)), QStringLiteral(" و ذلك مقابل  :"));
    // The English label begins with the mark U+064C, as the voucher has always shown it.
    addRow(QStringLiteral("\u064CRemaining Amount"), text(remaining, centredStyle(Font::Ht, 12, Direction::LeftToRight)), balanceLabel(v));

    const QString title = client ? (v.receipt ? QStringLiteral("سند قبض عميل  ") : QStringLiteral("سند صرف عميل"))
                                 : (v.receipt ? QStringLiteral("سند قبض مورد  ") : QStringLiteral("سند صرف مورد"));
    // A supplier's amount stands between # marks, a client's goes without them.
    const QString amount = client ? doctext::money(v.amount, v.places)
                                  : QStringLiteral("#") + doctext::money(v.amount, v.places) + QStringLiteral("#");
    TextStyle latin16 = centredStyle(Font::Default, 16, Direction::LeftToRight);
    Box amountBox;
    amountBox.width = 160;
    amountBox.border = 1.0;
    amountBox.padding = inset;

    Document d;
    d.format = PageFormat::a4();
    d.margins = QMarginsF(10, 20, 10, 20);
    d.flow = Flow::Flowing;
    d.name = nameOf(title, v.number);
    // The blocks print in this order. The table is moved in here, so addRow must not be called
    // from this point on.
    d.blocks = {
        logoBlock(v),
        reports::reportLine(QString(), Font::Ht, 18),
        reports::reportLine(title, Font::Ht, 18),
        row({text(QStringLiteral("Date:   ") + v.date + QStringLiteral(" "), latin16),
             text(QStringLiteral("Time:   ") + doctext::westernDigits(v.time), latin16),
             text(QStringLiteral(" BelvoqPos"), latin16)},
            Spread::SpaceEvenly),
        gap(20),
        row({box(text(amount, latin16), amountBox)}, Spread::End),
        table(std::move(t)),
        gap(20),
        row({text(QStringLiteral(" المحاسب :"), arabic(12)), text(QStringLiteral(" المستلم :"), arabic(12))},
            Spread::SpaceBetween),
    };
    return d;
}

Document voucher80(const Voucher& v)
{
    const bool client = isClient(v);
    const QMarginsF inset(0, 5, 0, 5);
    Table t = threeColumns();
    // Numbers, dates and phones read left to right inside the Arabic lines.
    const TextStyle figures = centredStyle(Font::Ht, 10, Direction::LeftToRight);
    // The caller picks the style of the value: figures for the number, date and amount, Arabic for
    // the name and the statement.
    const auto addRow = [&](const QString& latinLabel, const QString& value, const QString& arabicLabel, const TextStyle& valueStyle) {
        t.rows.push_back(tableRow({cell(text(latinLabel, arabic(10)), inset), cell(reports::frameText(value, valueStyle), inset),
                                   cell(text(arabicLabel, arabic(8)), inset)}));
    };
    addRow(QStringLiteral("NO"), QString::number(v.number), QStringLiteral("رقم السند"), figures);
    addRow(QStringLiteral("date"), v.date, QStringLiteral("تاريخ السند"), figures);
    addRow(partyLabelLatin(v), v.name, partyLabelArabic(v), arabic(10));
    addRow(QStringLiteral("Amount"), doctext::money(v.amount, v.places), QStringLiteral("مبلغ قدره"), figures);
    addRow(QStringLiteral("For"), v.statement, QStringLiteral(" و ذلك مقابل"), arabic(10));

    // Unlike on A4, the client's title does not name the party, while the supplier's does. The
    // same title is printed and goes into the document's name.
    const QString title = client ? (v.receipt ? QStringLiteral("سند قبض") : QStringLiteral("سند صرف"))
                                 : (v.receipt ? QStringLiteral("سند قبض مورد") : QStringLiteral(" سند صرف مورد"));
    const auto line = [](const QString& s) { return reports::frameText(s, arabic(10)); };

    Document d;
    d.format = PageFormat::roll80();
    d.margins = rollMargins(0, 10);
    d.flow = Flow::Roll;
    // Set for the roll alone; the A4 voucher keeps the document's default.
    d.dotsPerInch = labelPrinterDpi;
    d.name = nameOf(title, v.number);
    // The whole voucher is one column, hence a single block. The balance follows the table as two
    // lines, its label and then its magnitude, where A4 gives it a table row.
    d.blocks = {column({logoBlock(v), line(v.shopName), text(v.phone, figures), line(v.address), line(title), table(std::move(t)),
                        line(balanceLabel(v)), text(doctext::money(std::abs(v.balance), v.places), figures),
                        line(QStringLiteral("هذا السند حراري يرجى تصويره"))})};
    return d;
}

} // namespace partydocs
