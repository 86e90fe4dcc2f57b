// The labels of a saved purchase on a printer writing PDF files: which
// lines are kept by the selection, the typed count or each line's quantity,
// the product's main barcode, and what stops the labels.
#include "documents/purchases/purchaselabels.h"

#include "platform/printing/printerapp.h"
#include "support/pdfprinter.h"
#include "support/pdftools.h"
#include "support/purchasefile.h"

#include <QFile>

namespace {

using purchases::SavedPurchaseLine;

TEST(PurchaseLabelSelection, RowsSelectAllAndProductsOnTwoLines)
{
    const QList<SavedPurchaseLine> lines{{7, QStringLiteral("a")}, {8, QStringLiteral("b")}, {7, QStringLiteral("a again")}};
    purchasedocs::LabelSelection s;
    EXPECT_TRUE(s.kept(lines).isEmpty()) << "Save with no row ticked keeps nothing";

    s.toggle(7); // one box ticks both rows of the product; both lines stay
    EXPECT_TRUE(s.ticked(7));
    EXPECT_EQ(s.kept(lines).size(), 2);
    s.toggle(7);
    EXPECT_FALSE(s.ticked(7));

    s.toggleAll(lines);
    EXPECT_TRUE(s.allMark);
    EXPECT_EQ(s.kept(lines).size(), 3);
    // The list holds the product once per line: two presses untick it.
    s.toggle(7);
    EXPECT_TRUE(s.ticked(7));
    s.toggle(7);
    EXPECT_FALSE(s.ticked(7));
    EXPECT_TRUE(s.allMark) << "single rows leave the mark as it is";
    s.toggleAll(lines);
    EXPECT_FALSE(s.allMark);
    EXPECT_TRUE(s.selected.isEmpty());
}

class PurchaseLabelsTest : public support::PurchaseFileTest {
public:
    void SetUp() override
    {
        PurchaseFileTest::SetUp();
        m_before = printerapp::barcodePrinter;
        printerapp::barcodePrinter = support::PdfPrinter::record(QStringLiteral("labels"));
        m_sugar = addProduct(QStringLiteral("sucre"), 6130001, 55);
        m_milk = addProduct(QStringLiteral("lait"), 6130002, 30);
        // The milk was scanned by a further barcode of its own.
        exec("INSERT INTO Barcode (product_id, barcode) VALUES (?, 999888)", {m_milk});
    }
    void TearDown() override
    {
        printerapp::barcodePrinter = m_before;
        PurchaseFileTest::TearDown();
    }

    QList<SavedPurchaseLine> lines() const
    {
        return {{m_sugar, QStringLiteral("sucre"), 2.7, 40, 55}, {m_milk, QStringLiteral("lait"), 0.5, 20, 30}};
    }

    labels::BatchOutcome print(const purchasedocs::LabelChoice& choice, const QList<SavedPurchaseLine>& list)
    {
        return purchasedocs::printPurchaseLabels(m_db, list, choice, m_printer.sender());
    }

    std::optional<PrinterRecord> m_before;
    qint64 m_sugar = 0;
    qint64 m_milk = 0;
    support::PdfPrinter m_printer;
};

TEST_F(PurchaseLabelsTest, TheTypedCountOrEachLinesQuantityGivesTheLabels)
{
    struct Case {
        const char* count;
        bool byQuantity;
        int jobs;
    };
    const Case cases[] = {
        {"0", false, 0},   // the start values print nothing
        {"3", false, 6},   // three of each line, a job each
        {"-2", false, 0},
        {" +1 ", false, 2},
        {"0", true, 2},    // 2.7 gives 2, 0.5 none, whatever the count
        {"12", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.count) + (c.byQuantity ? " by quantity" : ""));
        purchasedocs::LabelChoice choice;
        choice.count = QString::fromLatin1(c.count);
        choice.byQuantity = c.byQuantity;
        const int before = m_printer.files().size();
        const labels::BatchOutcome out = print(choice, lines());
        EXPECT_FALSE(out.failure.has_value());
        EXPECT_EQ(out.sent, c.jobs);
        EXPECT_EQ(m_printer.files().size() - before, c.jobs);
    }
}

TEST_F(PurchaseLabelsTest, ALabelCarriesTheMainBarcodeTheLineNameAndPriceInItsSize)
{
    purchasedocs::LabelChoice choice;
    choice.count = QStringLiteral("1");
    choice.currency = QStringLiteral("DA");
    choice.shopName = QStringLiteral("Dar");
    for (auto [kind, file, width] : {std::tuple{labels::LabelKind::Label40x20, "barcode_label.pdf", 113.39},
                                     std::tuple{labels::LabelKind::Label50x40, "1.pdf", 141.73}}) {
        choice.kind = kind;
        ASSERT_FALSE(print(choice, {lines().at(1)}).failure.has_value());
        const QString job = m_printer.files().last();
        EXPECT_NEAR(support::pdfPageSize(job, 1).width(), width, 0.5);
        const QString text = support::pdfPlainText(job);
        EXPECT_TRUE(text.contains(QStringLiteral("6130002"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("999888")));
        EXPECT_TRUE(text.contains(QStringLiteral("lait")));
        EXPECT_TRUE(text.contains(QStringLiteral("30.00")));
        EXPECT_EQ(text.contains(QStringLiteral("Dar")), kind == labels::LabelKind::Label50x40);
        EXPECT_TRUE(QFile::exists(m_documents.path() + QLatin1Char('/') + QLatin1String(file)));
    }
}

TEST_F(PurchaseLabelsTest, WhatStopsTheLabels)
{
    purchasedocs::LabelChoice choice;
    // A count that is no whole number, also with the quantities ticked.
    for (const char* count : {"", "1.5", "٣", "2a"}) {
        for (bool byQuantity : {false, true}) {
            choice.count = QString::fromUtf8(count);
            choice.byQuantity = byQuantity;
            const labels::BatchOutcome out = print(choice, lines());
            ASSERT_TRUE(out.failure.has_value()) << count;
            EXPECT_EQ(out.failure->key, QStringLiteral("labelRepetitionsInvalid"));
        }
    }
    EXPECT_TRUE(m_printer.files().isEmpty());

    choice.count = QStringLiteral("1");
    choice.byQuantity = false;
    printerapp::barcodePrinter.reset();
    labels::BatchOutcome out = print(choice, lines());
    ASSERT_TRUE(out.failure.has_value());
    EXPECT_EQ(out.failure->key, QStringLiteral("labelPrinterNotChosen"));
    EXPECT_TRUE(m_printer.files().isEmpty());

    // A product gone since: the lines before it are printed, then it stops.
    printerapp::barcodePrinter = support::PdfPrinter::record(QStringLiteral("labels"));
    QList<SavedPurchaseLine> list = lines();
    list.insert(1, {4242, QStringLiteral("gone"), 1, 1, 1});
    out = print(choice, list);
    ASSERT_TRUE(out.failure.has_value());
    EXPECT_EQ(out.failure->key, QStringLiteral("productNotFound"));
    EXPECT_EQ(out.sent, 1);

    // A label the printer refuses stops the batch there.
    m_printer.failFromJob(m_printer.files().size() + 2);
    out = print(choice, lines());
    EXPECT_TRUE(out.failure.has_value());
    EXPECT_EQ(out.sent, 1);
}

} // namespace
