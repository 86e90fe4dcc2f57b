// The report centre on a real data file, offscreen: the period restored
// and kept through the calendar dialogs, the sections and tiles, runs by
// entry key one at a time, failures that open nothing, the screens and the
// store charts dialog, and the capital and zakat documents read back.
#include "base/prefs.h"
#include "base/texts/s.h"
#include "support/builders.h"
#include "support/cashboxfile.h"
#include "support/clientfile.h"
#include "support/datafile.h"
#include "support/documentsfolder.h"
#include "support/modal.h"
#include "support/openedfiles.h"
#include "support/pdftools.h"
#include "support/screentest.h"
#include "support/supplierrows.h"
#include "ui/reports/newrapportscreen.h"
#include "ui/reports/reportcatalogue.h"
#include "ui/reports/reportperiodprefs.h"
#include "ui/reports/storechartsdialog.h"
#include "ui/shell/languageswitch.h"
#include "ui/widgets/reportitemtile.h"

#include <QCalendarWidget>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

using reportperiodprefs::today;

// Drives the report centre as a user does, with key presses on real widgets, and checks what comes
// out: the stored period, the documents opened, the message in the bar or the screen on top. Most
// tests open the centre, tap() a tile by its entry key and then read the result; some first swap
// the registered report for a small function, to watch the run itself. The opened paths are
// collected in a member shared by the whole test, and take() empties it, so each check sees just
// the runs since the previous one. Preferences have to be set before the centre is opened, since
// it reads them then.
class ReportCentreTest : public support::ScreenTest {
protected:
    NewRapportScreen* openCentre() { return open<NewRapportScreen>(ScreenId::NewRapportScreen); }

    // Opens the tile's section when it is closed, then presses the tile.
    void tap(NewRapportScreen* centre, const QString& key)
    {
        QPushButton* tile = centre->tile(key);
        // A fatal assertion leaves this helper only: the test that called it goes on, so its own
        // checks still have to hold the result.
        ASSERT_NE(tile, nullptr) << key.toStdString();
        // A header press toggles its section, so pressing it for a tile already in view would
        // close the section and hide the tile.
        if (!tile->isVisible()) {
            for (const reportcatalogue::Section& s : reportcatalogue::sections()) {
                if (s.entries.contains(key))
                    press(centre->sectionHeader(s.key));
            }
        }
        press(tile);
    }

    // Picks `day` in the calendar dialog that the button opens, then
    // leaves it by the button of that object name.
    void pickInCalendar(QPushButton* dateButton, const QDate& day, const char* leaveBy)
    {
        bool answered = false;
        // Set before the press, because the dialog is modal and press() does not return until it
        // has been left. The handler uses this function's locals by reference, which works as it
        // runs inside that press.
        support::onNextModal([&](QWidget* dialog) {
            answered = true;
            auto* calendar = dialog->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
            ASSERT_NE(calendar, nullptr);
            // An invalid day skips the pick and only leaves the dialog.
            if (day.isValid()) {
                calendar->setSelectedDate(day);
                auto* view = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
                ASSERT_NE(view, nullptr);
                // Selecting a date from code does not emit the calendar's activated() signal;
                // Return on its inner view does, as when a user confirms the day.
                view->setFocus();
                QTest::keyClick(view, Qt::Key_Return);
            }
            auto* leave = dialog->findChild<QAbstractButton*>(QString::fromLatin1(leaveBy));
            ASSERT_NE(leave, nullptr) << leaveBy;
            QTest::keyClick(leave, Qt::Key_Space);
        });
        press(dateButton);
        // Without this, a button that opened no dialog would go unnoticed, as none of the checks
        // in the handler would have run.
        EXPECT_TRUE(answered);
    }

    support::DocumentsFolder m_documents;
    support::OpenedFiles m_opened;
};

TEST_F(ReportCentreTest, FromComesBackFromThePreferencesAndToIsTodayAtEveryOpening)
{
    // The two keys are crossed: From is kept under selectedEndDate and To under selectedStartDate.
    // The 2024-01-31 stored here for To must not come back, since To is today at every opening.
    prefs::setText(QStringLiteral("selectedEndDate"), QStringLiteral("2024-01-01"));
    prefs::setText(QStringLiteral("selectedStartDate"), QStringLiteral("2024-01-31"));
    NewRapportScreen* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(topScreen(), QStringLiteral("NewRapportScreen"));
    EXPECT_EQ(centre->fromDate(), QStringLiteral("2024-01-01"));
    EXPECT_EQ(centre->toDate(), today());
    EXPECT_EQ(centre->context().printDate, today());
    EXPECT_EQ(centre->context().printTime, centre->context().reportTime);
    EXPECT_TRUE(centre->fromButton()->text().contains(QStringLiteral("2024-01-01")));
    EXPECT_TRUE(centre->toButton()->text().contains(today()));

    prefs::remove(QStringLiteral("selectedEndDate"));
    // Opened anew, because From is taken from the preferences at opening and the first screen
    // already has its own.
    centre = openCentre();
    EXPECT_EQ(centre->fromDate(), today()) << "no stored From: the period is today alone";
}

TEST_F(ReportCentreTest, AStoredFromInAnotherFormGivesTodayAsIfNoneWereStored)
{
    // Only a real day written as four, two and two digits with dashes is taken. 2020-1-1 lacks its
    // zeros, 2024-02-30 does not exist, and a trailing space is enough to refuse the value.
    // Arabic-Indic digits are accepted and come out as ASCII, 2024-01-05.
    const struct {
        const char* stored;
        QString from;
    } cases[] = {
        {"01/01/2020", today()}, {"2020-1-1", today()},   {"2024-3-07", today()}, {"2024-02-30", today()},
        {"20240101", today()},   {"2024-01-01 ", today()}, {"", today()},          {"yesterday", today()},
        {"2024-13-01", today()}, {"2024-01-01", QStringLiteral("2024-01-01")},
        {"٢٠٢٤-٠١-٠٥", QStringLiteral("2024-01-05")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs::setText(QStringLiteral("selectedEndDate"), QString::fromUtf8(c.stored));
        NewRapportScreen* centre = openCentre();
        ASSERT_NE(centre, nullptr);
        EXPECT_EQ(centre->fromDate(), c.from);
        // The reports read the period from the context, so it must agree with the date the screen
        // shows.
        EXPECT_EQ(centre->context().period.from, c.from);
    }
}

TEST_F(ReportCentreTest, AFileHeldElsewherePastTheWaitSaysItIsBusyAndWritesNothing)
{
    support::query(QStringLiteral("INSERT INTO Masrofat (foracc, byn, date, time, mas_type, amount) "
                                  "VALUES ('rent', '', ?, '10:00:00', 1, 50)"),
                   {today()});
    NewRapportScreen* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    const QString before = support::tablesText({{"Masrofat", "SELECT * FROM Masrofat"}});
    // Declared outside the block because the file is held only until the block ends, and the time
    // is checked after that.
    qint64 waited = 0;
    {
        // Another workstation holds the file for a write all along the run.
        const support::FileHeldElsewhere other(2000);
        ASSERT_TRUE(other.held());
        QElapsedTimer clock;
        clock.start();
        tap(centre, QStringLiteral("expenses01"));
        waited = clock.elapsed();
    }
    EXPECT_TRUE(m_opened.take().isEmpty());
    // A read: the data is busy, and nothing is said of saving. The tap's
    // reads wait the bound once in all.
    EXPECT_EQ(snackbarText(), S::dataBusyReading());
    // The lower bound shows that the run did wait for the file. The upper one catches reads that
    // each wait in turn: three waits of 2000 ms make 6000 and fail.
    EXPECT_GE(waited, 2000);
    EXPECT_LT(waited, 3 * 2000);
    QStringList written;
    // The loop has no step of its own, since next() in the body moves the iterator on. Subfolders
    // are searched too, so a file left at any depth is found.
    for (QDirIterator it(m_documents.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        written << it.next();
    EXPECT_TRUE(written.isEmpty()) << written.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(support::tablesText({{"Masrofat", "SELECT * FROM Masrofat"}}), before);
    // Once the file is free, the same tile writes its document.
    support::query(QStringLiteral("INSERT INTO iadadat (mas_id, omla, numpart, Storename) VALUES (1, 'DZD', 2, 'S')"));
    support::query(QStringLiteral("INSERT INTO notif (id, isnotif1, isnotif2, isnotif3) VALUES (1, 0, 0, 0)"));
    // Same screen, no reopening: the failed run must have left the runner free, or this tap would
    // be dropped.
    tap(centre, QStringLiteral("expenses01"));
    EXPECT_EQ(m_opened.take().size(), 1);
}

TEST_F(ReportCentreTest, APickedDayIsKeptAtOnceAndCancelPutsTodayBack)
{
    NewRapportScreen* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    const QDate first(2024, 1, 1);

    // Closed by its cross: the day picked stays and is stored.
    pickInCalendar(centre->fromButton(), first, "closeCalendar");
    EXPECT_EQ(centre->fromDate(), QStringLiteral("2024-01-01"));
    // An absent key gives an empty text here, so the comparison fails with a message instead of
    // reading a missing value.
    EXPECT_EQ(prefs::text(QStringLiteral("selectedEndDate")).value_or(QString()), QStringLiteral("2024-01-01"));

    // Cancel after a pick: today, stored under the key.
    pickInCalendar(centre->fromButton(), QDate(2024, 2, 3), "todayDate");
    EXPECT_EQ(centre->fromDate(), today());
    EXPECT_EQ(prefs::text(QStringLiteral("selectedEndDate")).value_or(QString()), today());

    // To: a From later than To is taken without a word; To's key is written.
    pickInCalendar(centre->fromButton(), QDate(2030, 5, 6), "saveDate");
    pickInCalendar(centre->toButton(), QDate(2024, 3, 31), "saveDate");
    EXPECT_EQ(centre->fromDate(), QStringLiteral("2030-05-06"));
    EXPECT_EQ(centre->toDate(), QStringLiteral("2024-03-31"));
    // To is written under selectedStartDate, although the next opening does not take it back.
    EXPECT_EQ(prefs::text(QStringLiteral("selectedStartDate")).value_or(QString()), QStringLiteral("2024-03-31"));
    EXPECT_TRUE(centre->toButton()->text().contains(QStringLiteral("2024-03-31")));

    // The next opening: From as kept, To today again.
    centre = openCentre();
    EXPECT_EQ(centre->fromDate(), QStringLiteral("2030-05-06"));
    EXPECT_EQ(centre->toDate(), today());
}

TEST_F(ReportCentreTest, EightSectionsOf52TilesOpenAndCloseEachOnItsOwn)
{
    NewRapportScreen* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    int tiles = 0;
    for (const reportcatalogue::Section& s : reportcatalogue::sections()) {
        ASSERT_NE(centre->sectionHeader(s.key), nullptr) << s.key.toStdString();
        EXPECT_FALSE(centre->isSectionOpen(s.key));
        // Walks the catalogue, not the widgets, so an entry that was given no tile stops the test
        // with its key.
        for (const QString& key : s.entries) {
            ASSERT_NE(centre->tile(key), nullptr) << key.toStdString();
            EXPECT_FALSE(centre->tile(key)->isVisible());
            ++tiles;
        }
    }
    EXPECT_EQ(tiles, 52);
    EXPECT_EQ(reportcatalogue::sections().size(), 8);

    // Two sections of one column stay open together.
    press(centre->sectionHeader(QStringLiteral("customers")));
    press(centre->sectionHeader(QStringLiteral("store")));
    EXPECT_TRUE(centre->tile(QStringLiteral("custopenblnc10"))->isVisible());
    EXPECT_TRUE(centre->tile(QStringLiteral("disp5"))->isVisible());
    // A second press on the same header closes that section; the other one must keep its state.
    press(centre->sectionHeader(QStringLiteral("store")));
    EXPECT_FALSE(centre->isSectionOpen(QStringLiteral("store")));
    EXPECT_FALSE(centre->tile(QStringLiteral("disp5"))->isVisible());
    EXPECT_TRUE(centre->isSectionOpen(QStringLiteral("customers")));
    EXPECT_TRUE(centre->tile(QStringLiteral("t04"))->isVisible());
}

TEST_F(ReportCentreTest, TilesAndSectionsFollowTheLanguage)
{
    NewRapportScreen* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    // Looks the label up again at each call, so it reads what the tile shows now and not a text
    // kept from before the switch.
    auto tileText = [&](const char* key) {
        return centre->tile(QString::fromLatin1(key))->findChild<QLabel*>(QStringLiteral("tileText"))->text();
    };
    EXPECT_EQ(tileText("mal1"), QStringLiteral("حساب الزكاة"));
    // Applied while the centre is open and without reopening it: the tiles already built have to
    // change their own text.
    languageswitch::apply({"en", {}});
    EXPECT_EQ(tileText("mal1"), QStringLiteral("Zakat Account"));
    EXPECT_EQ(tileText("r029"), QStringLiteral("Profit Reports"));
    EXPECT_TRUE(centre->fromButton()->text().startsWith(QStringLiteral("From")));
    languageswitch::apply({"ar", {}});
    EXPECT_EQ(tileText("r029"), QStringLiteral("تقارير الأرباح"));
}

TEST_F(ReportCentreTest, TilesWithTheSameTextEachRunTheirOwnEntry)
{
    NewRapportScreen* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    QStringList ran;
    for (const char* key : {"r01", "t04"}) {
        const QString k = QString::fromLatin1(key);
        // The standard report is taken out first, so that the key leads to the recording function
        // alone.
        centre->registry().remove(k);
        // The key is captured by value because the function outlives this pass of the loop; the
        // list outlives the runs, so a reference is enough. Returning a failure ends the run with
        // no document to open.
        centre->registry().addDocument(k, [&ran, k](const ReportRun&) -> Result<QString> {
            ran << k;
            return Failure::ofText(QStringLiteral("stop here"));
        });
    }
    // Whatever the texts, the key decides.
    const QString same = reportcatalogue::entryText(QStringLiteral("r01"));
    for (QPushButton* tile : {centre->tile(QStringLiteral("r01")), centre->tile(QStringLiteral("t04"))})
        tile->findChild<QLabel*>(QStringLiteral("tileText"))->setText(same);
    tap(centre, QStringLiteral("t04"));
    tap(centre, QStringLiteral("r01"));
    // The order is that of the taps, t04 then r01. A choice made by text would have run one entry
    // twice, as both labels now read the same.
    EXPECT_EQ(ran, (QStringList{QStringLiteral("t04"), QStringLiteral("r01")}));
}

TEST_F(ReportCentreTest, ATapDuringARunIsDroppedAndEachRunKeepsItsOwnResult)
{
    NewRapportScreen* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    // Both sections are opened beforehand, because the r01 function presses the t04 tile directly
    // and that tile must already be in view.
    press(centre->sectionHeader(QStringLiteral("suppliers")));
    press(centre->sectionHeader(QStringLiteral("customers")));
    int debtsRuns = 0;
    QString inside;
    centre->registry().remove(QStringLiteral("t04"));
    centre->registry().remove(QStringLiteral("r01"));
    centre->registry().addDocument(QStringLiteral("t04"), [&](const ReportRun&) -> Result<QString> {
        ++debtsRuns;
        // Just a path: the function writes no file, and the test looks only at which path was
        // handed on for opening.
        return m_documents.path() + QStringLiteral("/debts.pdf");
    });
    centre->registry().addDocument(QStringLiteral("r01"), [&](const ReportRun& run) -> Result<QString> {
        // The user taps another tile while this run waits.
        QTest::keyClick(centre->tile(QStringLiteral("t04")), Qt::Key_Space);
        // Delivers whatever the tap may have queued while the run is still going, so that a
        // delayed start would be counted too.
        QApplication::processEvents();
        inside = run.context.period.from;
        return m_documents.path() + QStringLiteral("/balances.pdf");
    });
    press(centre->tile(QStringLiteral("r01")));
    // Zero after the run has ended as well: the tap is not kept and played later. That is why t04
    // has to be pressed again below.
    EXPECT_EQ(debtsRuns, 0) << "the tap during the run was dropped";
    EXPECT_EQ(inside, centre->fromDate());
    EXPECT_EQ(m_opened.take(), QStringList{m_documents.path() + QStringLiteral("/balances.pdf")});

    // Once the run is over the same tile runs.
    press(centre->tile(QStringLiteral("t04")));
    EXPECT_EQ(debtsRuns, 1);
    EXPECT_EQ(m_opened.take(), QStringList{m_documents.path() + QStringLiteral("/debts.pdf")});
}

TEST_F(ReportCentreTest, AFailedRunOpensNothingAndSaysSo)
{
    NewRapportScreen* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    struct Case {
        const char* key;
        Failure failure;
        QString shown;
    };
    // A technical failure is replaced by the general sentence, so its detail never reaches the
    // bar; a failure that carries its own text is shown word for word.
    const Case cases[] = {
        {"r01", Failure::technical(QStringLiteral("no such table")), S::reportRunFailed()},
        {"t04", Failure::ofText(QStringLiteral("1.pdf is open elsewhere")), QStringLiteral("1.pdf is open elsewhere")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Failure failure = c.failure;
        centre->registry().remove(QString::fromLatin1(c.key));
        centre->registry().addDocument(QString::fromLatin1(c.key),
                                       [failure](const ReportRun&) -> Result<QString> { return failure; });
        tap(centre, QString::fromLatin1(c.key));
        EXPECT_TRUE(m_opened.take().isEmpty());
        EXPECT_EQ(snackbarText(), c.shown);
        // A runner left busy by a failure would drop the taps that follow, so the second case
        // depends on this as well.
        EXPECT_FALSE(centre->runner().busy());
    }
}

TEST_F(ReportCentreTest, ALogoThatIsNoImageIsLeftOutAndTheBarSaysSoOnce)
{
    // Valid Base64 whose bytes are no image.
    support::query(QStringLiteral("INSERT OR REPLACE INTO iadadat (mas_id, omla, numpart, Storename, store_image) VALUES (1, 'DZD', 2, 'S', ?)"),
                   {QString::fromLatin1(QByteArray("GIF89a-not-really").toBase64())});
    support::query(QStringLiteral("INSERT OR REPLACE INTO notif (id, isnotif1, isnotif2, isnotif3) VALUES (1, 0, 0, 0)"));
    NewRapportScreen* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    // Both runs use the same centre: the document is written each time, but the message about the
    // logo belongs to the first run only.
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first run" : "second run");
        tap(centre, QStringLiteral("mal"));
        const QStringList opened = m_opened.take();
        ASSERT_EQ(opened.size(), 1) << snackbarText().toStdString();
        EXPECT_TRUE(support::pdfPlainText(opened[0]).contains(QStringLiteral("رأس المال")));
        EXPECT_EQ(snackbarText(), first ? S::shopLogoUnreadable() : QString());
        // Removes the bar of the first run at once, not by a deferred delete; otherwise the second
        // pass would read the old message and could not tell it from a new one. findChildren()
        // returns a list of its own, so deleting while walking it does not disturb the loop.
        for (QLabel* bar : m_window->findChildren<QLabel*>(QStringLiteral("snackbar")))
            delete bar;
    }
}

TEST_F(ReportCentreTest, ATileWithoutItsReportSaysSoAndAKeyOutsideTheCatalogueDoesNothing)
{
    NewRapportScreen* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    // A tile whose family has not registered it yet.
    centre->registry().remove(QStringLiteral("r01"));
    tap(centre, QStringLiteral("r01"));
    EXPECT_EQ(snackbarText(), S::notAvailableYet());
    EXPECT_TRUE(m_opened.take().isEmpty());

    bool ran = false;
    // Registered on purpose: the key has a report but no place in the catalogue, so only the
    // catalogue can be what stops the run.
    centre->registry().addDocument(QStringLiteral("nothere"), [&](const ReportRun&) -> Result<QString> {
        ran = true;
        return QString();
    });
    // Called directly, as a key outside the catalogue has no tile to press.
    centre->_runReport(QStringLiteral("nothere"));
    EXPECT_FALSE(ran);
}

TEST_F(ReportCentreTest, EveryRegisteredKeyIsATileOfTheCatalogueAndEveryTileRunsOne)
{
    const ReportRegistry registry = standardRegistry();
    // The two loops check both directions, so the registered keys and the catalogue must be the
    // same set: a report without a tile fails here, a tile without a report in the second loop.
    for (const QString& key : registry.keys())
        EXPECT_TRUE(reportcatalogue::isCatalogued(key)) << key.toStdString();
    // No tile is left saying that its report is not available yet.
    const QStringList tiles = reportcatalogue::allEntries();
    EXPECT_EQ(tiles.size(), 52);
    for (const QString& key : tiles)
        EXPECT_TRUE(registry.contains(key)) << key.toStdString();
}

TEST_F(ReportCentreTest, ScreenTilesPushTheirScreen)
{
    const std::pair<const char*, const char*> cases[] = {
        {"disp6", "Showallfact"}, {"r040", "Showallfactb"}, {"Stoore1", "Trackstore"}};
    for (const auto& [key, screen] : cases) {
        SCOPED_TRACE(key);
        NewRapportScreen* centre = openCentre();
        ASSERT_NE(centre, nullptr);
        tap(centre, QString::fromLatin1(key));
        EXPECT_EQ(topScreen(), QString::fromLatin1(screen));
        // The centre and the screen it pushed. The depth is 2 in each pass, so opening the centre
        // again must not pile up on the screens of the pass before.
        EXPECT_EQ(nav().depth(), 2);
    }
}

TEST_F(ReportCentreTest, TheStoreChartsDialogPushesEachChartAndComesBack)
{
    NewRapportScreen* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    tap(centre, QStringLiteral("disp5"));
    auto* dialog = shown<StoreChartsDialog>(QStringLiteral("storeChartsDialog"));
    ASSERT_NE(dialog, nullptr);
    // Fatal, because the loop below asks for entries 0 to 4. The names in the array follow the
    // order of the entries.
    ASSERT_EQ(dialog->entryCount(), 5);
    const char* charts[] = {"Columnsbar", "Cirecle", "mabiaattype", "Bestfaida", "masrofatcercle"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(charts[i]);
        press(dialog->entry(i));
        EXPECT_EQ(topScreen(), QString::fromLatin1(charts[i]));
        EXPECT_FALSE(dialog->isVisible());
        nav().pop();
        // Lets the return to the centre finish before the dialog is looked at, since it is hidden
        // while a chart is on top and shown again afterwards.
        QApplication::processEvents();
        EXPECT_EQ(topScreen(), QStringLiteral("NewRapportScreen"));
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open beneath the chart";
    }
    // Becomes null when the dialog is destroyed, which a plain pointer could not show.
    QPointer<StoreChartsDialog> watch(dialog);
    // Escape normally rejects a QDialog, so staying visible is behaviour of this dialog that has
    // to be kept.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible()) << "closed only from inside";
    press(dialog->findChild<QToolButton*>(QStringLiteral("reportMenuClose")));
    QApplication::processEvents();
    // processEvents() does not carry out every deferred delete, so those events are sent
    // explicitly; without this the dialog could still exist at the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST_F(ReportCentreTest, CapitalAndZakatWriteTheirDocumentsOverThePeriod)
{
    // From must reach back to January 2024, or the two rows dated the 10th and the 31st would fall
    // outside the period and their 40 and 25 would be missing from both sums.
    prefs::setText(QStringLiteral("selectedEndDate"), QStringLiteral("2024-01-01"));
    support::setCashBalance(250.0);
    support::query(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, state, date, time) VALUES "
                                  "(3, 40, 40, 0, 0, '2024-01-10', '10:00:00'), "
                                  "(2, 25, 25, 0, 0, '2024-01-31', '10:00:00')"));
    // Price and cost differ so that the result tells which one was used: 10 in stock gives 80 at
    // cost and 120 at selling price.
    support::newProduct({.name = QStringLiteral("p"), .barcode = 1, .price = 12, .cost = 8, .stock = 10});
    NewRapportScreen* centre = openCentre();
    ASSERT_NE(centre, nullptr);
    struct Case {
        const char* key;
        QStringList expected;
    };
    const Case cases[] = {
        // Stock at cost 10 x 8; the capital 80 + 250 + 40 + 25.
        {"mal", {QStringLiteral("رأس المال"), QStringLiteral("80.00"), QStringLiteral("40.00"), QStringLiteral("25.00"),
                 QStringLiteral("250.00"), QStringLiteral("395.00")}},
        // Stock at selling price 10 x 12; the base 120 + 250 + 40 + 25.
        {"mal1", {QStringLiteral("حساب الزكاة"), QStringLiteral("120.00"), QStringLiteral("435.00")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        tap(centre, QString::fromLatin1(c.key));
        const QStringList opened = m_opened.take();
        ASSERT_EQ(opened.size(), 1) << snackbarText().toStdString();
        // Both passes expect the same file name, so the text has to be read within the pass,
        // before the next document takes that path.
        EXPECT_EQ(opened[0], m_documents.path() + QStringLiteral("/1.pdf"));
        const QString text = support::pdfPlainText(opened[0]);
        for (const QString& e : c.expected)
            EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
    }
}

} // namespace
