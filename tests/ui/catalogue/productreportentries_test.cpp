// Every entry of the product list's report menus on a real data file: the
// document it writes, told by its title, and the figures of its rows and
// totals as the file prints them; pieces of the titles stand for them.
#include "ui/catalogue/productreportentries.h"

#include "base/pos.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/documentsfolder.h"
#include "support/pdftools.h"

#include <gtest/gtest.h>

namespace {

using namespace productreports;

// Two opposite products feed every report: Milk is in stock, taxed and expiring on the context's
// day, while Soap is below zero, untaxed, undated and frozen. Most filters therefore keep one and
// drop the other.
class ProductReportEntriesTest : public support::CounterFileTest {
protected:
    void SetUp() override
    {
        support::CounterFileTest::SetUp();
        // A global that the expected texts depend on: figures such as 193.00 and 3.50 are written
        // with two decimals.
        pos::decimalplaces = 2;
        const qint64 rate = support::addTaxRate(19);
        add(QStringLiteral("Milk"), 4, 100, rate, QStringLiteral("2024-3-5"), 0);
        // The expiry is the word "null" stored as text, not an SQL NULL, and the expired report
        // must pass over it.
        add(QStringLiteral("Soap"), -2, 7, 0, QStringLiteral("null"), 1);
        m_context.date = QStringLiteral("2024-03-05");
        m_context.time = QStringLiteral("09:07:02");
        // A fixed day, equal to Milk's expiry, keeps the expired report independent of the day the
        // test runs. It also shows that a product counts as expired on the day itself.
        m_context.today = QDate(2024, 3, 5);
        m_context.logo = QStringLiteral("null");
    }
    static void add(const QString& name, double stock, double price, qint64 tax, const QString& expiry, int state)
    {
        support::Product p;
        p.name = name;
        // s_code is static and only rises, so no two products share a barcode: 7001, 7002 and so
        // on.
        p.barcode = 7000 + ++s_code;
        p.stock = stock;
        p.price = price;
        // Prices and cost derive from one number, which keeps each column recognisable: 100 gives
        // 101, 102 and a cost of 50.
        p.price2 = price + 1;
        p.price3 = price + 2;
        p.cost = price / 2;
        p.tax = tax;
        p.state = state;
        const qint64 id = support::newProduct(p);
        support::query(QStringLiteral("UPDATE products2 SET Date_lim = ? WHERE product_id = ?"), {expiry, id});
    }
    static inline int s_code = 0;
    support::DocumentsFolder m_documents;
    ReportContext m_context;
};

struct Expected {
    const char* name;
    // One function type for both menus, so that entries of either enum sit in the same table.
    std::function<Result<QString>(ReportContext&)> build;
    QStringList present;
    QStringList absent;
};

TEST_F(ProductReportEntriesTest, EachEntryWritesItsDocumentWithItsRowsAndTotals)
{
    // The inner lambda is called after the outer one has returned, so it holds the entry by value.
    // The entry's enum type picks the overload of build.
    const auto main = [](MainEntry e) { return [e](ReportContext& c) { return build(e, c); }; };
    const auto sale = [](SaleEntry e) { return [e](ReportContext& c) { return build(e, c); }; };
    // Milk: stock 4, prices 100/101/102, cost 50, 19 % tax, expires today.
    // Soap: stock -2, prices 7/8/9, cost 3.5, frozen.
    const QList<Expected> cases{
        {"stocktaking", main(MainEntry::Stocktaking), {"جرد مخزني", "Milk", "Soap", "193.00"}, {}},
        {"at cost: 50 x 4 - 3.5 x 2", main(MainEntry::AtCost), {"سعر الشراء", "53.5", "193"}, {}},
        {"expiry dates", main(MainEntry::WithExpiry), {"مع تاريخ", "2024-3-5", "Soap"}, {}},
        {"out of stock at the sale price", main(MainEntry::OutOfStock), {"النافذة", "Soap", "-2"}, {"Milk"}},
        {"out of stock at cost", main(MainEntry::OutOfStockAtCost), {"النافذة سعر الشراء", "Soap", "3.50"}, {"Milk"}},
        {"expired today", main(MainEntry::Expired), {"منتهية", "Milk"}, {"Soap"}},
        {"frozen", main(MainEntry::Frozen), {"المجمدة", "Soap"}, {"Milk"}},
        {"available", main(MainEntry::Available), {"المتوفرة", "Milk", "400.00"}, {"Soap"}},
        {"price 1 with stock: 100 x 4 - 7 x 2", sale(SaleEntry::Price1), {"تقرير بالمنتجات", "107", "386"}, {}},
        {"price 2", sale(SaleEntry::Price2), {"101.00", "109", "388"}, {}},
        {"price 3", sale(SaleEntry::Price3), {"102.00", "111", "390"}, {}},
        {"price 1 alone", sale(SaleEntry::Price1Only), {"100.00", "107"}, {"386"}},
        {"three prices", sale(SaleEntry::ThreePrices), {"101.00", "102.00"}, {"50.00"}},
        {"three prices and cost", sale(SaleEntry::ThreePricesAndCost), {"101.00", "50.00"}, {}},
        {"tax inclusive: 119 x 4 - 7 x 2", sale(SaleEntry::Price1WithTax), {"شامل الضريبة", "119.0", "476.00", "126", "462"}, {}},
    };
    // Totals add both rows, Soap's negative stock included. At cost: 50 + 3.5 = 53.5, and 200 - 7
    // = 193. Price 2: 101 + 8 = 109, and 404 - 16 = 388. Price 3: 102 + 9 = 111, and 408 - 18 =
    // 390. With tax: 119 + 7 = 126, and 476 - 14 = 462.
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = c.build(m_context);
        // Asserted before value() is read, since a failed result has no path to open.
        ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
        const QString text = support::pdfPlainText(path.value());
        for (const QString& s : c.present)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        for (const QString& s : c.absent)
            EXPECT_FALSE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    }
    // SalePrices leads to the second menu and has no document of its own, so building it gives a
    // failure.
    EXPECT_FALSE(build(MainEntry::SalePrices, m_context).ok());
}

} // namespace
