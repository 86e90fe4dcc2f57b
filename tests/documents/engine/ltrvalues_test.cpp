// Values that are not prose inside Arabic lines of a document, read back
// from the written PDF in layout order: each marked value stands whole and
// in its own order, where the same value unmarked is split into runs laid
// out from right to left.
#include "base/bidi.h"
#include "documents/engine/output.h"
#include "documents/sales/saleinvoice.h"
#include "documents/sales/saleprint.h"
#include "documents/sales/saleticket.h"
#include "support/pdftools.h"
#include "support/saledocs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace doc;
using namespace salesdocs;

namespace {

QString pdfTextOf(const QTemporaryDir& dir, const Document& d, const QString& name)
{
    const QString path = dir.filePath(name);
    auto written = output::writeFile(d, path);
    EXPECT_TRUE(written.ok()) << (written.ok() ? "" : written.failure().detail.toStdString());
    return support::pdfText(path);
}

TEST(LtrValues, AValueMarkedInAnArabicLineReadsWholeAndInItsOwnOrder)
{
    struct Case {
        const char* value;
        bool splitWhenUnmarked; // the fault the mark mends shows unmarked
    };
    const Case cases[] = {
        {"0550 12 34 56", true},
        {"0550-12-34-56", true},
        {"+213 555 12 34 56", true},
        {"shop@mail.dz", false},
        {"000123 45", true},
        {"Karim Ali", false},
        {"belvoqpos.BELVOQ", false},
        {"2024-03-05 14:30", true},
    };
    TextStyle arabic;
    arabic.font = Font::Arila;
    arabic.direction = Direction::RightToLeft;
    arabic.align = HAlign::Right;
    const QString caption = QStringLiteral("القيمة : ");
    const QString after = QStringLiteral(" شكرا لكم");

    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const QString value = QString::fromUtf8(c.value);
        for (bool marked : {true, false}) {
            Document d;
            d.format = PageFormat::a4();
            d.margins = QMarginsF(20, 20, 20, 20);
            // Inside an Arabic line, and alone in a right-to-left text.
            const QString shown = marked ? bidi::ltr(value) : value;
            d.blocks = {text(caption + shown + after, arabic), marked ? valueText(value, arabic) : text(value, arabic)};
            const QString read = pdfTextOf(dir, d, QStringLiteral("value.pdf"));
            if (marked) {
                EXPECT_EQ(read.count(value), 2) << read.toStdString();
            } else if (c.splitWhenUnmarked) {
                const QString arabicLine = read.trimmed().section(QLatin1Char('\n'), 0, 0);
                EXPECT_FALSE(arabicLine.contains(value)) << read.toStdString();
            }
        }
    }
}

// The invoice and the ticket of a sale keep the shop's and the client's
// phones, identifiers, names, the date and the time whole.
TEST(LtrValues, SaleDocumentsKeepPhonesIdentifiersDatesAndNamesWhole)
{
    auto sale = support::fixtureSale();
    sale.shop.phone = QStringLiteral("0550 12 34 56");
    sale.shop.nif = QStringLiteral("000 123 456");
    sale.client->phone = QStringLiteral("+213 555 12 34 56");
    sale.client->name = QStringLiteral("Karim Ali");
    sale.seller = QStringLiteral("Omar Ben");
    const InvoiceTexts texts{QStringLiteral("فاتورة مبيعات"), QStringLiteral("اجل"), QString()};
    const char* values[] = {"0550 12 34 56", "NIF:000 123 456", "+213 555 12 34 56", "Karim Ali", "Omar Ben",
                            "2024-03-05", "14:30:05"};

    QTemporaryDir dir;
    for (int paper : {1, 4, 2}) {
        SCOPED_TRACE(paper);
        auto d = saleDocumentForPaper(paper, sale, texts, support::fixtureCaptions(), &support::fakeWords);
        ASSERT_TRUE(d.ok());
        const QString read = pdfTextOf(dir, d.value(), QStringLiteral("sale%1.pdf").arg(paper));
        for (const char* v : values) {
            // The ticket prints no identifiers.
            if (paper == 2 && QByteArray(v).startsWith("NIF"))
                continue;
            EXPECT_TRUE(read.contains(QString::fromUtf8(v))) << v << "\n" << read.toStdString();
        }
    }
}

} // namespace
