// The bulk price change driven offscreen on a real data file: the choices
// made by keys, Save changing the chosen prices once, and the refusals
// that change nothing.
#include "stockscreens.h"

#include "base/texts/s.h"
#include "ui/stock/editprix2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>

namespace {

using stocktest::StockScreenTest;

// Sets up three products in two categories, so a change limited to one category can be told from a
// change to all. The cost is half the sale price, which gives 20, 18 and 10 for the cheese, 5.5, 5
// and 2.75 for the yogurt, and 3, 2.5 and 1.5 for the tomato.
class PriceChangeScreenTest : public StockScreenTest {
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        m_cheese = priced(QStringLiteral("جبن"), 1, 20, 18, QStringLiteral("ألبان"));
        // The leading space in this category is deliberate: the list must still show two
        // categories, and a change to the cheese's category must reach this product as well.
        m_yogurt = priced(QStringLiteral("لبن"), 2, 5.5, 5, QStringLiteral(" ألبان"));
        m_tomato = priced(QStringLiteral("طماطم"), 3, 3, 2.5, QStringLiteral("خضر"));
    }

    static qint64 priced(const QString& name, qint64 barcode, double price, double price2, const QString& category)
    {
        support::Product p;
        p.name = name;
        p.barcode = barcode;
        p.price = price;
        p.price2 = price2;
        p.cost = price / 2;
        p.classname = category;
        return support::newProduct(p);
    }

    // Returns sale price, second price and cost, in that order, read from the data file and not
    // from the screen.
    static QList<double> prices(qint64 id)
    {
        const Row r = support::query(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {id}).value(0);
        return {r.real("product_price"), r.real("product_price2"), r.real("price_cost")};
    }

    qint64 m_cheese = 0, m_yogurt = 0, m_tomato = 0;
};

TEST_F(PriceChangeScreenTest, ChoicesByKeysThenSaveChangesTheCategoryOnce)
{
    auto* screen = open<Editprix2>(ScreenId::Editprix2);
    ASSERT_NE(screen, nullptr);
    // The choices at opening.
    EXPECT_EQ(screen->choices().direction, stock::PriceDirection::Decrease);
    EXPECT_EQ(screen->choices().kind, stock::PriceKind::Purchase);
    EXPECT_EQ(screen->choices().method, stock::PriceMethod::Percentage);
    EXPECT_FALSE(screen->levelsCard()->isVisible());
    EXPECT_EQ(screen->valueField()->text(), QStringLiteral("0"));
    EXPECT_EQ(screen->valueLabel()->text(), QStringLiteral("أدخل النسبة المئوية %"));
    QComboBox* category = screen->categoryList();
    // No entry is selected at opening; the placeholder stands for all categories and is not an
    // item, so the count below is 2 and not 3.
    EXPECT_EQ(category->currentIndex(), -1);
    EXPECT_EQ(category->placeholderText(), QStringLiteral("الكل"));
    ASSERT_EQ(category->count(), 2);
    EXPECT_EQ(category->itemText(0), QStringLiteral("ألبان"));
    EXPECT_EQ(category->itemText(1), QStringLiteral("خضر"));

    press(child<QPushButton>(screen, "increase"));
    press(child<QPushButton>(screen, "salePrice"));
    EXPECT_TRUE(screen->levelsCard()->isVisible());
    press(child<QCheckBox>(screen, "level2"));
    EXPECT_TRUE(screen->choices().level2);
    category->setFocus();
    // From no selection, one Down key lands on the first entry.
    QTest::keyClick(category, Qt::Key_Down);
    EXPECT_EQ(screen->choices().category, QStringLiteral("ألبان"));
    press(child<QPushButton>(screen, "amount"));
    EXPECT_EQ(screen->valueLabel()->text(), QStringLiteral("أدخل المبلغ"));
    // No sign and one point only.
    typeInto(screen->valueField(), QStringLiteral("-1.5."));
    // The minus and the second point are dropped as they are typed, so "-1.5." leaves 1.5. The
    // direction comes from the buttons and not from a sign.
    EXPECT_EQ(screen->valueField()->text(), QStringLiteral("1.5"));

    press(screen->saveButton());
    EXPECT_EQ(snackbarText(), QStringLiteral("تم تعديل الأسعار بنجاح"));
    // Emptying the field is what keeps a second press from raising the prices again.
    EXPECT_TRUE(screen->valueField()->text().isEmpty());
    // 1.5 is added to both chosen levels, 20 to 21.5 and 18 to 19.5, while the cost stays at 10
    // because sale prices were chosen.
    EXPECT_EQ(prices(m_cheese), QList<double>({21.5, 19.5, 10}));
    EXPECT_EQ(prices(m_yogurt), QList<double>({7, 6.5, 2.75}));
    // The tomato is in the other category and keeps all three prices.
    EXPECT_EQ(prices(m_tomato), QList<double>({3, 2.5, 1.5}));

    // Save again with the field empty: nothing changes.
    press(screen->saveButton());
    EXPECT_EQ(snackbarText(), S::notANumber());
    EXPECT_EQ(prices(m_cheese), QList<double>({21.5, 19.5, 10}));

    // A rate of 0 is refused; a category whose products are gone says so.
    press(child<QPushButton>(screen, "exchangeRate"));
    EXPECT_EQ(screen->valueLabel()->text(), QStringLiteral("أدخل سعر الصرف الجديد"));
    typeInto(screen->valueField(), QStringLiteral("0"));
    press(screen->saveButton());
    EXPECT_EQ(snackbarText(), S::bulkRateZero());
    // The categories change behind the open screen, so the one still selected matches no product.
    // The rate of 2 typed next is valid, which leaves the missing products as the only reason to
    // refuse.
    support::query(QStringLiteral("UPDATE products2 SET classname = 'x'"));
    typeInto(screen->valueField(), QStringLiteral("2"));
    press(screen->saveButton());
    EXPECT_EQ(snackbarText(), S::bulkNoProduct());
    EXPECT_EQ(prices(m_cheese), QList<double>({21.5, 19.5, 10}));
}

TEST_F(PriceChangeScreenTest, ARefusedRunNamesTheProductAndChangesNothing)
{
    auto* screen = open<Editprix2>(ScreenId::Editprix2);
    ASSERT_NE(screen, nullptr);
    // 50 % off every purchase price, then an amount larger than one of them.
    typeInto(screen->valueField(), QStringLiteral("50"));
    press(screen->saveButton());
    // Nothing but the value was set, so the opening choices apply: decrease, purchase price,
    // percentage, all categories. The cost goes from 1.5 to 0.75 and the sale prices stay.
    EXPECT_EQ(prices(m_tomato), QList<double>({3, 2.5, 0.75}));
    press(child<QPushButton>(screen, "amount"));
    typeInto(screen->valueField(), QStringLiteral("2"));
    press(screen->saveButton());
    // The cheese at 5 could lose 2, but half of the yogurt's 2.75 cannot. The tomato at 0.75 could
    // not either, yet the message has to name the yogurt, which was made before it.
    EXPECT_TRUE(snackbarText().contains(QStringLiteral("لبن"))) << snackbarText().toStdString();
    // The cheese comes first and could have been lowered to 3. Its 5 shows that a refusal further
    // on leaves no partial change.
    EXPECT_EQ(prices(m_cheese), QList<double>({20, 18, 5}));
    EXPECT_EQ(prices(m_tomato), QList<double>({3, 2.5, 0.75}));
    // A refused value stays in the field to be corrected, whereas a successful save clears it.
    EXPECT_EQ(screen->valueField()->text(), QStringLiteral("2"));
}

} // namespace
