// The store's activity screens on a real data file, made as the report
// centre makes them and opened from its tiles: the summary's cards and the
// charts' series, labels and titles as shown, in Arabic and in English.
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "support/activityfile.h"
#include "support/screentest.h"
#include "ui/reports/activity/activitypie.h"
#include "ui/reports/activity/columnsbar.h"
#include "ui/reports/activity/periodtitle.h"
#include "ui/reports/activity/trackstore.h"
#include "ui/reports/newrapportscreen.h"
#include "ui/reports/reportcatalogue.h"
#include "ui/reports/storechartsdialog.h"
#include "ui/shell/languageswitch.h"
#include "ui/widgets/reportitemtile.h"

#include <QBarSet>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QPushButton>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>

namespace {

// Each test writes the activity data itself, then builds the screens over a period and reads back
// what they show. Some tests change the tables or a setting between the two, so the order matters.
class ActivityScreens : public support::ScreenTest {
protected:
    // The language applies to the whole program. Arabic is put back here because one test switches
    // to English and the others compare Arabic texts.
    void TearDown() override
    {
        languageswitch::apply(texts::Locale::fromName(u"ar"));
        ScreenTest::TearDown();
    }

    // Builds a screen for the given period and puts it on top of those already open, without going
    // through a tile. The result is null when the top screen is not a T, so callers check it
    // before use.
    template <typename T = QWidget>
    T* show(ScreenId which, const QString& from = support::activityFrom, const QString& to = support::activityTo)
    {
        ScreenArgs args;
        args.period = {from, to};
        nav().push(screens::make(which, args));
        QApplication::processEvents();
        return qobject_cast<T*>(nav().top());
    }

    // Opens the tile's section when it is closed, then presses the tile.
    void tapTile(NewRapportScreen* centre, const QString& key)
    {
        // A failed ASSERT leaves only this helper, not the test; the caller notices through its
        // own check of the screen or dialog that should have opened.
        QPushButton* tile = centre->tile(key);
        ASSERT_NE(tile, nullptr) << key.toStdString();
        // A tile in a closed section exists but is not visible. Pressing the header of the section
        // whose entries contain the key opens it.
        if (!tile->isVisible()) {
            for (const reportcatalogue::Section& section : reportcatalogue::sections()) {
                if (section.entries.contains(key))
                    press(centre->sectionHeader(section.key));
            }
        }
        press(tile);
    }

    // Gives an empty text when the screen has no period title, so that a comparison fails with a
    // readable message.
    static QString titleOf(const QWidget* screen)
    {
        const auto* title = screen->findChild<QWidget*>(QStringLiteral("periodTitle"));
        return title ? activityparts::periodTitleText(title) : QString();
    }

    // Reads a label by its object name. This name hides the base class's shown(), which finds
    // dialogs, so a call to that one has to be written ScreenTest::shown.
    static QString shown(const QWidget* screen, const QString& name)
    {
        const auto* label = screen->findChild<QLabel*>(name);
        EXPECT_NE(label, nullptr) << name.toStdString();
        return label ? label->text() : QString();
    }

    // Holds both the expected slices and those read from a chart. In the expected ones labelShown
    // keeps its default and is not compared; the test works out visibility from the value instead.
    struct SliceShown {
        QString label;
        double value;
        QString legend;
        bool labelShown = true; // on the pie
    };
    static QList<SliceShown> slicesOf(const ActivityPie* pie)
    {
        QList<SliceShown> out;
        // Markers are matched to slices by position. A slice without a marker gets an empty legend
        // text, which then fails the comparison.
        const QList<QLegendMarker*> markers = pie->chart()->legend()->markers(pie->series());
        for (int i = 0; i < pie->series()->count(); ++i) {
            const QPieSlice* s = pie->series()->slices()[i];
            out.append({s->label(), s->value(), i < markers.size() ? markers[i]->label() : QString(), s->isLabelVisible()});
        }
        return out;
    }
};

// Some rows can be checked against each other: the four kinds of purchase, 200 + 120 + 60 + 15,
// make the 395 total, and the profit of 23.50 less expenses of 95 gives -71.50. The four kinds of
// sale make 220 of the 230, so that total is not simply their sum.
TEST_F(ActivityScreens, TheSummaryShowsEveryRowOfItsFourCards)
{
    support::writeActivityFixture();
    auto* screen = show<Trackstore>(ScreenId::Trackstore);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(topScreen(), QStringLiteral("Trackstore"));
    // The comparison is exact, including the uneven spaces around the dates.
    EXPECT_EQ(titleOf(screen), QStringLiteral(" حركة المتجر من الفترة 2024-03-01   الى  2024-03-31 "));

    // `card` and `row` together form the labels' object names: "sales" and 6 lead to salesLabel6
    // and salesValue6.
    struct Row {
        const char* card;
        int row;
        const char* label;
        const char* value; // none for a heading
    };
    // Leading and trailing spaces in these labels are part of the text shown, so tidying them here
    // would break the comparison.
    const Row rows[] = {
        {"cash", 0, "الصندوق", nullptr},
        {"cash", 1, "الرصيد في الصندوق", "1234.50"},
        {"cash", 2, "الرصيد في الصندوق خلال الفترة", "11.00"},
        {"sales", 0, "المبيعات", nullptr},
        {"sales", 1, "إجمالي المبيعات", "230.00"},
        {"sales", 2, "إجمالي المبيعات نقدا", "100.00"},
        {"sales", 3, "إجمالي المبيعات اجل", "50.00"},
        {"sales", 4, "إجمالي المبيعات بطاقة", "40.00"},
        {"sales", 5, "إجمالي المبيعات شيك", "30.00"},
        {"sales", 6, "إجمالي المرتجع", "52.34"}, // 52.349 cut, not rounded
        {"sales", 7, "إجمالي الخصومات", "3.50"},
        {"sales", 8, "إجمالي الضرائب", "4.00"},
        {"sales", 9, "إجمالي المتبقي عند العملاء من الفواتير", "30.00"},
        {"sales", 10, "إجمالي المتبقي عند العملاء من الارصدة الإفتتاحية", "250.00"},
        {"sales", 11, "إجمالي السداد من العملاء", "47.00"},
        {"sales", 12, "إجمالي الأرباح", "23.50"},
        {"sales", 13, "  إجمالي الأرباح بعد خصم المصروفات", "-71.50"},
        {"purchases", 0, "المشتريات", nullptr},
        {"purchases", 1, "إجمالي المشتريات", "395.00"},
        {"purchases", 2, "إجمالي المشتريات نقدا", "200.00"},
        {"purchases", 3, "إجمالي المشتريات اجل", "120.00"},
        {"purchases", 4, "إجمالي المشتريات بطاقة", "60.00"},
        {"purchases", 5, "إجمالي المشتريات شيك", "15.00"},
        {"purchases", 6, "إجمالي المرتجع-مشتريات", "65.50"},
        {"purchases", 7, "إجمالي المتبقي للموردين من الفواتير", "100.00"},
        {"purchases", 8, "إجمالي المتبقي للموردين من الأرصدة الإفتتاحية", "80.00"},
        {"purchases", 9, "إجمالي السداد للموردين", "25.00"},
        {"expenses", 0, "المصروفات", nullptr},
        {"expenses", 1, "إجمالي المصروفات ", "95.00"},
    };
    for (const Row& r : rows) {
        const QString card = QString::fromLatin1(r.card);
        SCOPED_TRACE(card.toStdString() + " " + std::to_string(r.row));
        EXPECT_EQ(shown(screen, card + QStringLiteral("Label") + QString::number(r.row)), QString::fromUtf8(r.label));
        // Row 0 of a card is its heading: it has no amount to compare, so its picture is looked
        // for instead.
        if (r.value)
            EXPECT_EQ(shown(screen, card + QStringLiteral("Value") + QString::number(r.row)),
                      QString::fromLatin1(r.value));
        else
            EXPECT_NE(screen->findChild<QLabel*>(card + QStringLiteral("Picture")), nullptr);
    }
    // Each heading shows its card's picture.
    for (const char* card : {"cash", "sales", "purchases", "expenses"}) {
        const auto* picture = screen->findChild<QLabel*>(QString::fromLatin1(card) + QStringLiteral("Picture"));
        ASSERT_NE(picture, nullptr) << card;
        // A label can exist without an image; a null pixmap means that none was set or that it
        // could not be loaded.
        EXPECT_FALSE(picture->pixmap().isNull()) << card;
    }
}

// Two tables are removed so that the queries on them fail. The dash has to appear in the figures
// that need them, and in no other figure checked here.
TEST_F(ActivityScreens, AFailedFigureShowsADashAndTheOthersStillShow)
{
    support::writeActivityFixture();
    support::query(QStringLiteral("DROP TABLE sandam"));
    support::query(QStringLiteral("DROP TABLE Masrofat"));
    auto* screen = show<Trackstore>(ScreenId::Trackstore);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shown(screen, QStringLiteral("salesValue11")), QStringLiteral("—"));
    EXPECT_EQ(shown(screen, QStringLiteral("expensesValue1")), QStringLiteral("—"));
    // Profit after expenses is worked out from the expenses, so it fails along with them, while
    // the plain profit in row 12 is still known.
    EXPECT_EQ(shown(screen, QStringLiteral("salesValue13")), QStringLiteral("—"));
    EXPECT_EQ(shown(screen, QStringLiteral("salesValue12")), QStringLiteral("23.50"));
    EXPECT_EQ(shown(screen, QStringLiteral("salesValue1")), QStringLiteral("230.00"));

    auto* columns = show<Columnsbar>(ScreenId::Columnsbar);
    ASSERT_NE(columns, nullptr);
    const QList<Columnsbar::SalesData> data = columns->getChartData();
    // Index 5 is the expenses column and 6 the profit column, which depends on the expenses.
    EXPECT_TRUE(data[5].failed);
    EXPECT_TRUE(data[6].failed);
    EXPECT_EQ(Columnsbar::valueText(data[5]), QStringLiteral("—"));
    EXPECT_EQ(Columnsbar::valueText(data[1]), QStringLiteral("190.00"));

    auto* pie = show<ActivityPie>(ScreenId::masrofatcercle);
    ASSERT_NE(pie, nullptr);
    // A failed query shows the dash, whereas a period without data shows a sentence saying so; the
    // user can tell the two apart.
    EXPECT_EQ(pie->notice(), QStringLiteral("—"));
    EXPECT_EQ(pie->series()->count(), 0);
}

// Once the file was found damaged (here by a check off the screens'
// connection), every activity screen made since says so beside its
// figures, which still show what could be read.
TEST_F(ActivityScreens, OnceTheFileIsFoundDamagedEveryScreenSaysSoBesideItsFigures)
{
    support::writeActivityFixture();
    const ScreenId screens[] = {ScreenId::Trackstore, ScreenId::Columnsbar,  ScreenId::Cirecle,
                                ScreenId::mabiaattype, ScreenId::Bestfaida, ScreenId::masrofatcercle};
    // Makes a new screen at each call, which matters because the second round has to look at
    // screens made after the damage was noted.
    const auto noteOn = [this](ScreenId which) -> QLabel* {
        QWidget* screen = show(which);
        return screen ? screen->findChild<QLabel*>(QStringLiteral("reportDataFileDamaged")) : nullptr;
    };
    for (ScreenId which : screens) {
        QLabel* note = noteOn(which);
        ASSERT_NE(note, nullptr) << int(which);
        // The note is there from the start but hidden. isVisibleTo() asks whether it would show
        // along with the screen on top, whatever the state of the window.
        EXPECT_FALSE(note->isVisibleTo(nav().top())) << int(which);
    }
    // Only a mark against the file's path: the data itself is intact, so the figures can still be
    // read afterwards.
    SqlDb::noteDamage(SqlDb::boundPath());
    for (ScreenId which : screens) {
        QLabel* note = noteOn(which);
        ASSERT_NE(note, nullptr) << int(which);
        EXPECT_TRUE(note->isVisibleTo(nav().top())) << int(which);
        EXPECT_EQ(note->text(), S::reportDataFileDamaged());
    }
    auto* summary = show<Trackstore>(ScreenId::Trackstore);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(shown(summary, QStringLiteral("salesValue1")), QStringLiteral("230.00"));
}

// The chart's sales and purchases, 190 and 235, are not the summary's totals of 230 and 395, and
// its profit is not the summary's either: -140 equals 190 - 235 - 95.
TEST_F(ActivityScreens, TheColumnChartShowsSevenColumnsInTheirColours)
{
    support::writeActivityFixture();
    auto* screen = show<Columnsbar>(ScreenId::Columnsbar);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(topScreen(), QStringLiteral("Columnsbar"));
    // value(0) gives null when the chart has no series, and the cast passes that on to the check
    // below.
    auto* series = qobject_cast<QStackedBarSeries*>(screen->chart()->series().value(0));
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->count(), 7);
    // `value` is what the bar is drawn from and `text` what is written for it. They can differ:
    // 52.349 is drawn in full but written as 52.34.
    struct Column {
        const char* label;
        double value;
        QRgb colour;
        const char* text;
    };
    const Column columns[] = {
        {"الصندوق", 11, 0x2196F3, "11.00"},   {"المبيعات", 190, 0x9C27B0, "190.00"},
        // The returns columns: the period's live returns, as the summary's.
        {"المشتريات", 235, 0xFFC107, "235.00"}, {"م.مبيعات", 52.349, 0x607D8B, "52.34"},
        {"م.مشتريات", 65.5, 0x4CAF50, "65.50"}, {"مصروفات", 95, 0xFF9800, "95.00"},
        {"الأرباح", -140, 0xFF5252, "-140.00"},
    };
    QStringList shownTexts;
    // The texts are expected in the order of the columns, since they are compared by index below.
    for (const QGraphicsSimpleTextItem* text : screen->valueTexts())
        shownTexts << text->text();
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        QBarSet* set = series->barSets()[i];
        EXPECT_EQ(set->label(), QString::fromUtf8(columns[i].label));
        // color().rgb() includes the alpha byte; the mask removes it so that the plain RGB values
        // in the table match.
        EXPECT_EQ(set->color().rgb() & 0xFFFFFF, columns[i].colour);
        // Each set holds seven values, with its own amount at its own position and zeros
        // elsewhere. Stacked, this gives one bar per position, each in its own colour.
        for (int j = 0; j < 7; ++j)
            EXPECT_DOUBLE_EQ(set->at(j), j == i ? columns[i].value : 0.0) << j;
        EXPECT_EQ(shownTexts.value(i), QString::fromLatin1(columns[i].text));
    }
}

// The four pies share one class, so a single loop checks them all; what differs is the screen's
// name, the title and the slices.
TEST_F(ActivityScreens, ThePiesShowTheirSlicesLegendsAndTitles)
{
    support::writeActivityFixture();
    struct Pie {
        ScreenId which;
        const char* name;
        const char* title;
        QList<SliceShown> slices;
    };
    // Where a share is written as a fraction, the slice keeps the unrounded value: expenses of 65
    // and 30 out of 95 give 6500/95, labelled 68.42%. The profit shares are 61.54 and 38.46
    // exactly, so there the value itself is already rounded. The payment shares add up to 75, so
    // their labels cannot come from the percentage Qt works out over the slices, which would be
    // 33.33.
    const Pie pies[] = {
        {ScreenId::Cirecle,
         "Cirecle",
         " المنتجات الأكثر مبيعا من الفترة",
         {{"A <br>33.33%", 100.0 / 3, "A "},
          {"D <br>16.67%", 100.0 / 6, "D "},
          {"C <br>16.67%", 100.0 / 6, "C "},
          {"قهوة<br>16.67%", 100.0 / 6, "قهوة"},
          {"Bكغ<br>16.67%", 100.0 / 6, "Bكغ"}}},
        {ScreenId::mabiaattype,
         "mabiaattype",
         " المبيعات حسب طريقة الدفع من الفترة",
         {{"نقدا<br>25.00%", 25, "نقدا"},
          {"اجل<br>25.00%", 25, "اجل"},
          {"بطاقة<br>0.00%", 0, "بطاقة"},
          {"شيك<br>25.00%", 25, "شيك"}}},
        {ScreenId::Bestfaida,
         "Bestfaida",
         " المنتجات الأكثر ربحا من الفترة",
         {{"A<br>61.54%", 61.54, "A"}, {"B<br>38.46%", 38.46, "B"}}},
        {ScreenId::masrofatcercle,
         "masrofatcercle",
         " المصروفات من الفترة",
         {{"كهرباء<br>68.42%", 6500.0 / 95, "كهرباء"}, {"كراء<br>31.58%", 3000.0 / 95, "كراء"}}},
    };
    for (const Pie& p : pies) {
        SCOPED_TRACE(p.name);
        auto* pie = show<ActivityPie>(p.which);
        ASSERT_NE(pie, nullptr);
        EXPECT_EQ(topScreen(), QString::fromLatin1(p.name));
        EXPECT_EQ(titleOf(pie), QString::fromUtf8(p.title) + QStringLiteral(" 2024-03-01   الى  2024-03-31 "));
        EXPECT_EQ(pie->notice(), QString());
        EXPECT_TRUE(pie->chart()->legend()->isVisible());
        const QList<SliceShown> got = slicesOf(pie);
        // Has to stop the test when the counts differ, because the loop below uses the same index
        // in both lists.
        ASSERT_EQ(got.size(), p.slices.size());
        for (int i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].label, p.slices[i].label) << i;
            // The tolerance is tight enough to tell 61.54 from the unrounded share 61.538...,
            // while still allowing for floating-point error.
            EXPECT_NEAR(got[i].value, p.slices[i].value, 1e-9) << i;
            EXPECT_EQ(got[i].legend, p.slices[i].legend) << i;
            // A slice of nothing has no label on the pie, where it would
            // lie on its neighbour's; the legend still names it.
            EXPECT_EQ(got[i].labelShown, p.slices[i].value > 0) << i;
        }
    }
    // The chart reads slice labels as rich text: a name is shown as typed.
    EXPECT_EQ(ActivityPie::sliceLabel(QStringLiteral("a<b & c"), 62.5), QStringLiteral("a&lt;b &amp; c<br>62.50%"));
}

// Tells apart the figures that depend on the period, which drop to zero, and the balances, which
// do not.
TEST_F(ActivityScreens, AnEmptyPeriodShowsZeroColumnsAndPiesWithoutData)
{
    support::writeActivityFixture();
    const QString from = QStringLiteral("2023-01-01");
    const QString to = QStringLiteral("2023-01-31");
    // An empty period, and a day whose one sale is of another payment type
    // and has no lines: no pie has anything to show.
    const QString otherTypeDay = QStringLiteral("2024-03-05");
    // Both periods go through all four pies; the columns and the summary are checked for the empty
    // month only.
    for (const auto& [first, last] : {std::pair{from, to}, std::pair{otherTypeDay, otherTypeDay}}) {
        for (ScreenId which :
             {ScreenId::Cirecle, ScreenId::mabiaattype, ScreenId::Bestfaida, ScreenId::masrofatcercle}) {
            auto* pie = show<ActivityPie>(which, first, last);
            ASSERT_NE(pie, nullptr);
            SCOPED_TRACE(pie->objectName().toStdString() + " " + first.toStdString());
            EXPECT_EQ(pie->notice(), QStringLiteral("لا توجد بيانات"));
            EXPECT_EQ(pie->series()->count(), 0);
        }
    }
    auto* columns = show<Columnsbar>(ScreenId::Columnsbar, from, to);
    ASSERT_NE(columns, nullptr);
    for (const Columnsbar::SalesData& c : columns->getChartData())
        EXPECT_EQ(c.value, 0) << c.label.toStdString();
    auto* summary = show<Trackstore>(ScreenId::Trackstore, from, to);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(shown(summary, QStringLiteral("salesValue1")), QStringLiteral("0.00"));
    // The cash balance is the present one, so it stays at 1234.50 for any period; only the row
    // below it on the card is limited to the period.
    EXPECT_EQ(shown(summary, QStringLiteral("cashValue1")), QStringLiteral("1234.50"));
    // Customers' opening balances do not depend on the period either.
    EXPECT_EQ(shown(summary, QStringLiteral("salesValue10")), QStringLiteral("250.00"));
}

TEST_F(ActivityScreens, TheTextsReadInEnglishAndAmountsFollowTheDecimals)
{
    support::writeActivityFixture();
    // The language has to change before the screens are made, so that they are built with English
    // texts.
    languageswitch::apply(texts::Locale::fromName(u"en"));
    const int places = pos::decimalplaces;
    pos::decimalplaces = 3;
    auto* summary = show<Trackstore>(ScreenId::Trackstore);
    // Put back before the ASSERT, which would otherwise leave the test with three decimals still
    // set for the tests after it. The summary keeps its three decimals, so its amounts were
    // formatted while it was being made.
    pos::decimalplaces = places;
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(shown(summary, QStringLiteral("salesLabel6")), QStringLiteral("Total returns"));
    // With three decimals the whole 52.349 fits; with two it is cut to 52.34.
    EXPECT_EQ(shown(summary, QStringLiteral("salesValue6")), QStringLiteral("52.349"));
    auto* pie = show<ActivityPie>(ScreenId::mabiaattype);
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->series()->slices().value(0)->label(), QStringLiteral("Cash<br>25.00%"));
}

// Reaches the screens as a user does, through the tiles, and checks that the centre's period
// arrives in their titles and figures.
TEST_F(ActivityScreens, TheReportCentreOpensEachScreenOverItsPeriod)
{
    support::writeActivityFixture();
    // The centre's period runs from the first of March 2024 to today: the
    // rows after March go, so that its figures are March's.
    for (const char* table : {"fact", "freturn", "factb", "fbreturn", "sandam", "sandmo", "editboxmoney", "Masrofat"})
        support::query(QStringLiteral("DELETE FROM %1 WHERE date > ?").arg(QString::fromLatin1(table)),
                       {support::activityTo});
    // Despite its name, this setting gives the start of the centre's period, as the expected title
    // beginning with 2024-03-01 shows. It has to be written before the centre is opened.
    prefs::setText(QStringLiteral("selectedEndDate"), support::activityFrom);
    auto* centre = open<NewRapportScreen>(ScreenId::NewRapportScreen);
    ASSERT_NE(centre, nullptr);
    // The end date is read from the centre, so the expected title is right on whatever day the
    // test runs.
    const QString period = QStringLiteral(" 2024-03-01   الى  ") + centre->toDate() + QLatin1Char(' ');

    tapTile(centre, QStringLiteral("Stoore1"));
    auto* summary = qobject_cast<Trackstore*>(nav().top());
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(titleOf(summary), QStringLiteral(" حركة المتجر من الفترة") + period);
    EXPECT_EQ(shown(summary, QStringLiteral("salesValue1")), QStringLiteral("230.00"));
    EXPECT_EQ(shown(summary, QStringLiteral("salesValue12")), QStringLiteral("23.50"));
    EXPECT_EQ(shown(summary, QStringLiteral("cashValue2")), QStringLiteral("11.00"));
    // Back to the centre, whose next tile is pressed from there.
    nav().pop();
    QApplication::processEvents();

    tapTile(centre, QStringLiteral("disp5"));
    auto* dialog = ScreenTest::shown<StoreChartsDialog>(QStringLiteral("storeChartsDialog"));
    ASSERT_NE(dialog, nullptr);
    // What to expect behind each entry of the dialog, in the order of the entries. One text from
    // each chart is enough here, as the other tests check the contents in full.
    struct Chart {
        const char* screen;
        const char* title;      // none for the column chart
        const char* firstSlice; // the first slice's label, or the sales column's amount
    };
    const Chart charts[] = {
        {"Columnsbar", nullptr, "190.00"},
        {"Cirecle", " المنتجات الأكثر مبيعا من الفترة", "A <br>33.33%"},
        {"mabiaattype", " المبيعات حسب طريقة الدفع من الفترة", "نقدا<br>25.00%"},
        {"Bestfaida", " المنتجات الأكثر ربحا من الفترة", "A<br>61.54%"},
        {"masrofatcercle", " المصروفات من الفترة", "كهرباء<br>68.42%"},
    };
    // Guards the index into the table: an entry added to the dialog stops the test here instead of
    // reading past the end.
    ASSERT_EQ(dialog->entryCount(), int(std::size(charts)));
    for (int i = 0; i < dialog->entryCount(); ++i) {
        const Chart& c = charts[i];
        SCOPED_TRACE(c.screen);
        press(dialog->entry(i));
        ASSERT_EQ(topScreen(), QString::fromLatin1(c.screen));
        // The column chart is checked by the amount over its sales column, index 1; the others are
        // pies and are checked by title and first slice.
        if (auto* columns = qobject_cast<Columnsbar*>(nav().top())) {
            EXPECT_EQ(columns->valueTexts().value(1)->text(), QString::fromLatin1(c.firstSlice));
        } else {
            auto* pie = qobject_cast<ActivityPie*>(nav().top());
            ASSERT_NE(pie, nullptr);
            EXPECT_EQ(titleOf(pie), QString::fromUtf8(c.title) + period);
            // first() must not be called on an empty list, so a pie without slices ends the test
            // here.
            ASSERT_GT(pie->series()->count(), 0);
            EXPECT_EQ(pie->series()->slices().first()->label(), QString::fromUtf8(c.firstSlice));
        }
        nav().pop();
        QApplication::processEvents();
        // Closing a chart leaves the dialog open, and the next turn of the loop relies on that to
        // press its next entry.
        EXPECT_TRUE(dialog->isVisible());
    }
}

} // namespace
