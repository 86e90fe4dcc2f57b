// Every barcode the program draws, read back by a barcode decoder from the
// page as the printer it goes to prints it: 203 dots per inch for the label
// and roll printers, 300 for A4. Codes of 5, 8, 12 and 13 digits, the
// longest a shop's products and invoice numbers have.
#include "documents/engine/output.h"
#include "documents/labels/barcodelabels.h"
#include "documents/labels/labelsheet.h"
#include "documents/purchases/purchaseinvoice.h"
#include "documents/sales/saleinvoice.h"
#include "documents/sales/saleticket.h"
#include "support/pdftools.h"
#include "support/qtprinters.h"
#include "support/saledocs.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

using Build = std::function<Result<doc::Document>(qint64 code)>;

labels::Label label(qint64 code)
{
    labels::Label l;
    l.code = code;
    l.name = QStringLiteral("حليب");
    l.price = 120;
    l.currency = QStringLiteral("دج");
    l.shopName = QStringLiteral("متجر النور");
    return l;
}

salesdocs::SaleDocument sale(qint64 number)
{
    auto s = support::fixtureSale();
    s.number = number;
    s.showBarcode = true;
    return s;
}

const salesdocs::InvoiceTexts invoiceTexts{QStringLiteral("فاتورة مبيعات"), QStringLiteral("اجل"), QStringLiteral("نشكركم على زيارتكم")};

struct Layout {
    const char* name;
    int dpi;
    bool padded; // an invoice number, padded to 12 digits
    Build build;
};

const Layout layouts[] = {
    {"label 40x20", 203, false, [](qint64 c) -> Result<doc::Document> { return labels::label40x20(label(c)); }},
    {"label 50x40", 203, false, [](qint64 c) -> Result<doc::Document> { return labels::label50x40(label(c)); }},
    {"label on an A4 page", 203, false, [](qint64 c) -> Result<doc::Document> { return labels::labelOnA4(label(c)); }},
    {"A4 label sheet", 300, false,
     [](qint64 c) { return labels::labelSheet({{QString::number(c), QStringLiteral("حليب"), 120}}, 1, 3, 2); }},
    {"sale invoice A4", 300, true, [](qint64 n) { return salesdocs::saleInvoiceA4(sale(n), invoiceTexts, support::fakeWords); }},
    {"sale invoice A5", 300, true, [](qint64 n) { return salesdocs::saleInvoiceA5(sale(n), invoiceTexts, support::fakeWords); }},
    {"sale ticket", 203, true, [](qint64 n) { return salesdocs::saleTicket80mm(sale(n), support::fixtureCaptions()); }},
    {"purchase ticket", 203, true,
     [](qint64 n) -> Result<doc::Document> {
         purchasedocs::PurchaseDocument p;
         p.number = n;
         p.showBarcode = true;
         return purchasedocs::purchaseTicket80mm(p);
     }},
};

const qint64 codes[] = {12345, 61110001, 611100000001, 6111000000011};

} // namespace

TEST(BarcodeScan, EveryBarcodeReadsBackAtItsPrintersResolution)
{
    QTemporaryDir dir;
    for (const Layout& layout : layouts) {
        for (qint64 code : codes) {
            SCOPED_TRACE(std::string(layout.name) + " " + std::to_string(code));
            auto d = layout.build(code);
            ASSERT_TRUE(d.ok()) << d.failure().detail.toStdString();
            EXPECT_EQ(d.value().dotsPerInch, layout.dpi);
            const QString path = dir.filePath(QStringLiteral("code.pdf"));
            ASSERT_TRUE(doc::output::writeFile(d.value(), path).ok());
            const QString data = layout.padded ? QStringLiteral("%1").arg(code, 12, 10, QLatin1Char('0')) : QString::number(code);
            EXPECT_EQ(support::pdfBarcodes(path, layout.dpi), QStringList{QStringLiteral("CODE-39:") + data});
        }
    }
}
