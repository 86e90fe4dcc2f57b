// Dates, times and phone numbers inside the Arabic texts of every party
// document read in their own order on the laid-out line: the statements'
// opening rows, the statement texts of the movements, the vouchers on both
// papers and the voucher sheets.
#include "documents/parties/partyfixture.h"

#include "base/bidi.h"
#include "documents/parties/partyreports.h"
#include "documents/parties/statements.h"
#include "documents/parties/vouchers.h"
#include "documents/parties/vouchersheets.h"
#include "support/visualorder.h"

#include <functional>

namespace {

using namespace partytest;
using partydocs::Party;

// Builds each party document from rows or a voucher holding known dates, a time and a phone
// number, and checks that those figures still read from left to right inside right-to-left text.
// The rows come from SELECTs of literals, so the seeded tables do not influence them. Each case
// builds a document tree, rightToLeftTexts gathers its right-to-left texts, and every text that
// holds an expected figure is laid out on a line and read back in visual order. No PDF is written
// or read.
const reports::DocumentHead head{printDate, printTime, QStringLiteral("null"), QString(), 2,
                                 std::make_pair(QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"))};
const reports::CurrencyWords words{{QStringLiteral("دينار")}, {QStringLiteral("سنتيم")}};
const partydocs::PartyName who{QStringLiteral("أحمد"), 7};

// The figures the texts hold, each as it must read from left to right.
const QStringList figures{QStringLiteral("2024-02-29"), QStringLiteral("2024-05-01"), QStringLiteral("10:05:09"),
                          QStringLiteral("0550 12 34 56")};

// A statement text holding every figure.
const QString described = QStringLiteral("دفعة 2024-05-01 الساعة 10:05:09 الهاتف 0550 12 34 56");

// Every text of a node that is set right to left.
void rightToLeftTexts(const doc::Node& node, QStringList& out)
{
    // Visits whichever kind of content the node holds. A text is a leaf, containers are descended
    // into in order, and other kinds of content match no branch and add nothing.
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, doc::Text>) {
                // Left-to-right texts are left out on purpose: a date alone in such a cell keeps
                // its order anyway, and counting it would let a document pass without the Arabic
                // text under test.
                if (c.style.direction == doc::Direction::RightToLeft)
                    out << c.text;
            } else if constexpr (std::is_same_v<T, doc::Column> || std::is_same_v<T, doc::Row>) {
                for (const doc::Node& n : c.children)
                    rightToLeftTexts(n, out);
            } else if constexpr (std::is_same_v<T, doc::Box>) {
                for (const doc::Node& n : c.child)
                    rightToLeftTexts(n, out);
            } else if constexpr (std::is_same_v<T, doc::Table>) {
                for (const doc::TableRow& r : c.rows)
                    for (const doc::Node& n : r.cells)
                        rightToLeftTexts(n, out);
            }
        },
        node.content);
}

class IsolatedFiguresTest : public PartyFileTest {};

TEST_F(IsolatedFiguresTest, EveryPartyDocumentLaysOutItsFiguresInTheirOwnOrder)
{
    // The first row's date, 2024-02-29, is the day before the head's period starts on 2024-03-01.
    // That figure stands in these rows alone, which is why the statement and opening movement
    // cases expect the full list and the others figures.mid(1).
    const Rows statementRows = rows(
        QStringLiteral("SELECT '2024-02-29' AS date, 'حتى تاريخ 2024-02-29' AS byn, 0.0 AS laho, 0.0 AS alih "
                       "UNION ALL SELECT '2024-03-02', ' ما قبل تاريخ 2024-05-01 ', 0.0, 0.0 "
                       "UNION ALL SELECT '2024-03-03', ?, 5.0, 0.0"),
        {described});
    // The single movement is worth 5.0, the same sum the payment cases pass as their total.
    const Rows movementRows = rows(QStringLiteral("SELECT '10:05:09' AS time, '2024-03-03' AS date, 4 AS sand, "
                                                  "'أحمد' AS mord, ? AS byn, 5.0 AS total, 5.0 AS mlgh"),
                                   {described});
    const Rows voucherRows = rows(QStringLiteral("SELECT 4 AS sand, 'أحمد' AS name, ? AS byn, 5.0 AS mlgh, 1 AS fid, "
                                                 "1 AS typedaf"),
                                  {described});
    partydocs::Voucher voucher;
    voucher.date = QStringLiteral("2024-03-03");
    voucher.name = who.name;
    voucher.amount = 5;
    voucher.statement = described;
    voucher.logo = QStringLiteral("null");
    voucher.words = QStringLiteral("خمسة دنانير");
    voucher.shopName = QStringLiteral("متجر النور");
    // The house range is a figure too: after Arabic letters the bidirectional algorithm would show
    // an unprotected 12-14 as 14-12. The roll case adds it to its expected figures.
    voucher.address = QStringLiteral("شارع 12-14 الجزائر");

    using Make = std::function<Result<doc::Document>()>;
    // Each case holds a function, not a finished document, so building happens inside the loop
    // under SCOPED_TRACE and a failure names its document. The lambdas capture by reference, so
    // the rows and the voucher must outlive the loop.
    const struct {
        const char* name;
        Make make;
        QStringList reads; // the figures its texts must hold, in their order
    } documents[] = {
        {"client statement", [&] { return partydocs::statement(Party::Client, statementRows, head, who, {}, words); }, figures},
        {"supplier statement", [&] { return partydocs::statement(Party::Supplier, statementRows, head, who, {}, words); }, figures},
        {"client opening movement",
         [&] { return partydocs::openingMovement(Party::Client, statementRows, head, who, {}, words); }, figures},
        {"supplier opening movement",
         [&] { return partydocs::openingMovement(Party::Supplier, statementRows, head, who, {}, words); }, figures},
        {"client payment movement", [&] { return partydocs::paymentMovement(Party::Client, movementRows, head, 5); },
         figures.mid(1)},
        {"supplier payments", [&] { return partydocs::partyPayments(Party::Supplier, movementRows, head, who, 5); },
         figures.mid(1)},
        {"client receipt sheet",
         [&] { return partydocs::voucherSheets(Party::Client, voucherRows, head, true, words); }, figures.mid(1)},
        {"supplier payment sheet",
         [&] { return partydocs::voucherSheets(Party::Supplier, voucherRows, head, false, words); }, figures.mid(1)},
        {"voucher on A4", [&]() -> Result<doc::Document> { return partydocs::voucherA4(voucher); }, figures.mid(1)},
        {"voucher on the roll", [&]() -> Result<doc::Document> { return partydocs::voucher80(voucher); },
         figures.mid(1) << QStringLiteral("12-14")},
    };
    QFont font;
    // A pixel size does not depend on the screen's resolution, as a point size would.
    font.setPixelSize(12);
    for (const auto& d : documents) {
        SCOPED_TRACE(d.name);
        const Result<doc::Document> built = d.make();
        // A failed build ends the whole test, because value() is read next. The checks on figures
        // below use EXPECT and let the remaining figures and documents run.
        ASSERT_TRUE(built.ok()) << built.failure().detail.toStdString();
        QStringList texts;
        for (const doc::Node& b : built.value().blocks)
            rightToLeftTexts(b, texts);
        for (const QString& figure : d.reads) {
            // Without this flag a document that lost its statement text would pass with nothing
            // compared.
            bool found = false;
            for (const QString& t : texts) {
                // The figure is looked for in bidi::plain(t), but the layout below gets t as the
                // document holds it, so whatever the document adds to keep the order takes part.
                if (!bidi::plain(t).contains(figure))
                    continue;
                found = true;
                // Unprotected, 2024-05-01 after Arabic letters would read 01-05-2024, and the
                // phone number would show its groups as 56 34 12 0550. There is no break, so each
                // text holding the figure is checked, not just the first.
                EXPECT_TRUE(support::visualOrder(t, font, Qt::RightToLeft).contains(figure))
                    << figure.toStdString() << " in " << t.toStdString() << " reads "
                    << support::visualOrder(t, font, Qt::RightToLeft).toStdString();
            }
            EXPECT_TRUE(found) << "no text holds " << figure.toStdString();
        }
    }
}

} // namespace
