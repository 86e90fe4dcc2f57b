// The words of the Naskh documents read back from the PDF as they were
// written, lam-alef included: a shop searches its tickets, reports and
// statements for them in a viewer.
#include "documents/engine/output.h"
#include "documents/parties/statements.h"
#include "documents/products/pricelists.h"
#include "documents/sales/saleticket.h"
#include "support/pdftools.h"
#include "support/qtprinters.h"
#include "support/saledocs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Holds a lam followed by an alef, the pair Arabic fonts commonly draw as one joined glyph. The
// documents below all carry it, so one word tests them alike.
const QString salad = QStringLiteral("سلاطة");

Result<doc::Document> ticket()
{
    auto sale = support::fixtureSale();
    sale.lines.front().productName = salad;
    return salesdocs::saleTicket80mm(sale, support::fixtureCaptions());
}

// The totals are handed over ready made and agree with the single line: 3 at 120 make 360.
Result<doc::Document> priceList()
{
    catalogue::ProductLine line;
    line.barcode = 6111000000011LL;
    line.name = salad;
    line.price = 120.0;
    line.quantity = 3.0;
    const reports::DocumentHead head{QStringLiteral("2024-03-05"), QStringLiteral("09:07:02"), QStringLiteral("null")};
    return productdocs::atSalePrice(1, {line}, head, {120.0, 3.0, 360.0});
}

Result<doc::Document> statement()
{
    const reports::DocumentHead head{QStringLiteral("2024-03-05"), QStringLiteral("09:07:02"), QStringLiteral("null"),
                                     QString(), 2, std::make_pair(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"))};
    // The searched word goes into the byn field. The row's 250 stands in alih, and the totals
    // passed below repeat it.
    const Rows rows{Row::of({{QStringLiteral("date"), QStringLiteral("2024-01-02")}, {QStringLiteral("byn"), salad},
                             {QStringLiteral("laho"), 0.0}, {QStringLiteral("alih"), 250.0}, {QStringLiteral("rasdid"), 0.0}})};
    return partydocs::statement(partydocs::Party::Client, rows, head, {QStringLiteral("أحمد"), 7},
                                partydocs::StatementTotals{250.0, 0.0, 250.0},
                                {{QStringLiteral("دينار")}, {QStringLiteral("سنتيم")}});
}

} // namespace

TEST(TextLayer, LamAlefWordsOfTheNaskhDocumentsReadBack)
{
    struct Case {
        const char* what;
        std::function<Result<doc::Document>()> build;
        // Each expected word has its own lam-alef pair, in the document's fixed wording as well as
        // in the data: lam with a hamza alef in the total, lam with a plain alef in the product
        // name.
        QStringList words;
    } cases[] = {
        {"ticket", ticket, {QStringLiteral("الإجمالي"), salad}},
        {"price list", priceList, {QStringLiteral("الإجمالي"), salad}},
        // The statement's own spelling of its total, hamza above.
        {"statement", statement, {QStringLiteral("الأجمالي"), salad}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = c.build();
        ASSERT_TRUE(d.ok()) << d.failure().detail.toStdString();
        const QString path = dir.filePath(QStringLiteral("%1.pdf").arg(QString::fromLatin1(c.what)));
        ASSERT_TRUE(doc::output::writeFile(d.value(), path).ok());
        // The search compares code by code, so a lam-alef read back as the single ligature
        // character, or with its two letters swapped, is not found. Both words are checked even
        // when the first is missing.
        const QString text = support::pdfPlainText(path);
        for (const QString& word : c.words)
            EXPECT_TRUE(text.contains(word)) << word.toStdString() << " not in:\n" << text.toStdString();
    }
}
