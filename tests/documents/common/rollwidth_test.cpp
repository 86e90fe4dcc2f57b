// Every 80 mm document, written and read back word by word: each word lies
// inside the 72 mm a roll printer prints, centred on the roll, so that no
// figure loses its first digits to the edge the printer cannot reach.
#include "documents/engine/output.h"
#include "documents/engine/renderer.h"
#include "documents/parties/vouchers.h"
#include "documents/purchases/purchaseinvoice.h"
#include "documents/sales/saleticket.h"
#include "support/pdftools.h"
#include "support/qtprinters.h"
#include "support/saledocs.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

Result<doc::Document> saleTicket()
{
    auto sale = support::fixtureSale();
    sale.showBarcode = true;
    sale.lines.front().productName = QStringLiteral("زيت زيتون بكر ممتاز عبوة خمسة لترات");
    sale.lines.front().ppp = 1234567.5;
    return salesdocs::saleTicket80mm(sale, support::fixtureCaptions());
}

Result<doc::Document> purchaseTicket()
{
    purchasedocs::PurchaseDocument p;
    p.paymentType = purchases::Term;
    p.number = 6111000000011;
    p.date = QStringLiteral("2024-05-01");
    p.time = QStringLiteral("14:03:09");
    p.employee = QStringLiteral("Karim");
    p.shop.name = QStringLiteral("متجر النور");
    p.shop.address = QStringLiteral("Rue 5, Oran");
    p.shop.phone = QStringLiteral("0550123456");
    p.supplierId = 3;
    p.supplier = salesdocs::ClientBlock{QStringLiteral("مؤسسة الشرق للتوزيع"), QStringLiteral("Blida"), QStringLiteral("0661000000"),
        QString(), QString(), QString(), QString()};
    p.supplierName = QStringLiteral("مؤسسة الشرق للتوزيع");
    p.storedTotal = 1234567.5;
    p.storedPaid = 200;
    p.storedRest = 1234367.5;
    p.totals = {1234567.5, 1234367.5, 0, 200, 0, 0, 0};
    p.lines = {{QStringLiteral("سكر أبيض"), 1234567.5, 1, std::nullopt}, {QStringLiteral("lait"), 20, 0.5, std::nullopt}};
    p.footer = QStringLiteral("نشكركم على زيارتكم");
    p.showBarcode = true;
    return purchasedocs::purchaseTicket80mm(p);
}

Result<doc::Document> voucher(partydocs::Party party, bool receipt)
{
    partydocs::Voucher v;
    v.party = party;
    v.receipt = receipt;
    v.number = 123456;
    v.date = QStringLiteral("2024-03-05");
    v.name = QStringLiteral("عبد الرحمن بن محمد");
    v.amount = 1234567.89;
    v.balance = -98765.4;
    v.statement = QStringLiteral("تسديد فاتورة رقم 42");
    v.logo = QStringLiteral("null");
    v.shopName = QStringLiteral("متجر النور");
    v.phone = QStringLiteral("0550123456");
    v.address = QStringLiteral("Rue 5, Oran");
    return partydocs::voucher80(v);
}

} // namespace

TEST(RollWidth, EveryWordOfEveryRollDocumentLiesInsideThePrintedWidth)
{
    const double side = 4.0 * 72.0 / 25.4; // 4 mm
    const double roll = doc::PageFormat::roll80().width;
    EXPECT_NEAR(doc::rollPrintableWidth, 72.0 * 72.0 / 25.4, 1e-9);
    struct Case {
        const char* what;
        std::function<Result<doc::Document>()> build;
    } cases[] = {
        {"sale ticket", saleTicket},
        {"purchase ticket", purchaseTicket},
        {"client receipt", [] { return voucher(partydocs::Party::Client, true); }},
        {"client payment", [] { return voucher(partydocs::Party::Client, false); }},
        {"supplier receipt", [] { return voucher(partydocs::Party::Supplier, true); }},
        {"supplier payment", [] { return voucher(partydocs::Party::Supplier, false); }},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = c.build();
        ASSERT_TRUE(d.ok()) << d.failure().detail.toStdString();
        EXPECT_EQ(d.value().flow, doc::Flow::Roll);
        const QString path = dir.filePath(QStringLiteral("roll.pdf"));
        ASSERT_TRUE(doc::output::writeFile(d.value(), path).ok());
        const auto words = support::pdfWords(path);
        ASSERT_GT(words.size(), 20);
        double left = roll, right = 0;
        // A word may stand on the edge; pdftotext rounds its box.
        for (const support::PdfWord& w : words) {
            left = std::min(left, w.box.left());
            right = std::max(right, w.box.right());
            EXPECT_GE(w.box.left(), side - 0.05) << w.text.toStdString();
            EXPECT_LE(w.box.right(), roll - side + 0.05) << w.text.toStdString();
        }
        // The content is centred: the words reach about as far to each side.
        EXPECT_NEAR(left - side, roll - side - right, 12.0);
    }
}

// Printed straight to a printer that leaves part of the roll blank, the
// content goes inside what it prints; a printer that says nothing of its
// sides, and every other page, keeps its own margins.
TEST(RollWidth, APrinterThatTellsItsPrintableWidthGetsItsContentInsideIt)
{
    auto ticket = saleTicket();
    ASSERT_TRUE(ticket.ok());
    const doc::Document& roll = ticket.value();
    EXPECT_EQ(doc::printableMargins(roll, QMarginsF(8.5, 0, 8.5, 0)), QMarginsF(8.5, 0, 8.5, 5));
    EXPECT_EQ(doc::printableMargins(roll, QMarginsF(0, 3, 0, 3)), roll.margins);
    doc::Document a4;
    a4.format = doc::PageFormat::a4();
    a4.margins = QMarginsF(20, 20, 20, 20);
    EXPECT_EQ(doc::printableMargins(a4, QMarginsF(12, 12, 12, 12)), a4.margins);
}
