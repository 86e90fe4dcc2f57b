// The start of the program from the splash to the home screen on a real data
// file: the seeds and repairs all run before the home screen opens, never
// sooner than the minimum time, and a repair that fails is reported first.
#include "base/messages.h"
#include "base/pos.h"
#include "base/prefs.h"
#include "base/texts/language.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "platform/imagefolder.h"
#include "platform/printing/printerapp.h"
#include "support/child.h"
#include "support/datafile.h"
#include "support/scopedprefs.h"
#include "ui/shell/languageswitch.h"
#include "ui/shell/navigator.h"
#include "ui/shell/splashscreen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// How long the start work (schema, repairs, settings) may take before the
// home screen comes: on a loaded machine, seconds. A wait ends as soon as
// its condition holds, so a generous bound costs a quiet machine nothing.
constexpr int kStartWorkMs = 30000;

using namespace std::chrono_literals;

QMessageBox* openReport()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    }
    return nullptr;
}

class SplashScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        printerapp::invoicePrinter.reset();
        printerapp::barcodePrinter.reset();
        m_nav.resize(800, 600);
        m_nav.show();
        // The data-file screen stays under the splash.
        m_nav.push(new QLabel(QStringLiteral("Newscreen")));
    }
    void TearDown() override
    {
        SqlDb::closeAll();
        printerapp::invoicePrinter.reset();
        printerapp::barcodePrinter.reset();
        pos::decimalplaces = 2;
        pos::imagespath.clear();
        languageswitch::apply(texts::Locale{QStringLiteral("ar"), {}});
    }

    // Pushes a splash as the data-file screen does.
    QPointer<SplashScreen> start(std::chrono::milliseconds minimumShow)
    {
        auto* splash = new SplashScreen(minimumShow);
        m_nav.push(splash);
        return splash;
    }

    // True once the splash has left and another page took its place.
    bool homeShown(const QPointer<SplashScreen>& splash) const
    {
        return m_nav.depth() == 2 && m_nav.top() != splash.data() && !qobject_cast<SplashScreen*>(m_nav.top());
    }

    QTemporaryDir m_dir;
    support::ScopedPreferences m_prefs;
    Navigator m_nav;
};

TEST_F(SplashScreenTest, FirstStartOnANewFileReachesHomeWithEverySeed)
{
    support::freshDataFile(m_dir);
    prefs::setText(QStringLiteral("app_language"), QStringLiteral("fr"));
    prefs::setText(QStringLiteral("Printermap2"), QStringLiteral("{\"url\":\"zebra\",\"model\":\"GK420\"}"));
    pos::decimalplaces = 7;
    pos::imagespath.clear();

    // What the file holds at the moment the home screen takes over.
    bool repairedBeforeHome = false;
    QPointer<SplashScreen> splash = start(50ms);
    EXPECT_EQ(splash->palette().color(QPalette::Window).rgba(), 0xFF4997E6);
    auto* name = splash->findChild<QLabel*>(QStringLiteral("productName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text().toStdString(), "BelvoqPOS");
    EXPECT_EQ(name->font().pointSize(), 24);
    EXPECT_FALSE(splash->findChild<QLabel*>(QStringLiteral("splashPicture"))->pixmap().isNull());
    QObject::connect(&m_nav, &Navigator::changed, &m_nav, [&] {
        if (homeShown(splash))
            repairedBeforeHome = SqlDb().hasColumn(QStringLiteral("fact"), QStringLiteral("checktime"))
                && support::scalarInt(QStringLiteral("SELECT count(*) FROM money")) == 1;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return homeShown(splash); }, kStartWorkMs));
    EXPECT_TRUE(repairedBeforeHome);

    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM money WHERE total_id=1 AND total=0")), 1);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM units")), 3);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM notif WHERE id=1")), 1);
    const Row settings = support::query(QStringLiteral("SELECT * FROM iadadat WHERE mas_id=1")).value(0);
    EXPECT_EQ(settings.integer(QStringLiteral("numpart")), 2);
    const QString logo = SplashScreen::imageToBase64();
    ASSERT_FALSE(logo.isEmpty());
    EXPECT_EQ(settings.text(QStringLiteral("store_image")).toStdString(), logo.toStdString());
    EXPECT_EQ(settings.text(QStringLiteral("signator")).toStdString(), logo.toStdString());
    EXPECT_TRUE(QImage::fromData(QByteArray::fromBase64(logo.toLatin1())).width() > 0);
    EXPECT_EQ(pos::decimalplaces, 2);
    EXPECT_FALSE(pos::imagespath.isEmpty());

    EXPECT_EQ(prefs::integer(QStringLiteral("papertype")), 1);
    EXPECT_EQ(prefs::text(QStringLiteral("text28"))->toStdString(), "عليكم");
    EXPECT_FALSE(printerapp::invoicePrinter.has_value());
    ASSERT_TRUE(printerapp::barcodePrinter.has_value());
    EXPECT_EQ(printerapp::barcodePrinter->model.toStdString(), "GK420");
    EXPECT_EQ(texts::localeName().toStdString(), "fr");
}

TEST_F(SplashScreenTest, LaterStartChangesNothingThatExists)
{
    support::freshDataFile(m_dir);
    QPointer<SplashScreen> first = start(0ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return homeShown(first); }, kStartWorkMs));

    prefs::setInteger(QStringLiteral("papertype"), 2);
    prefs::setText(QStringLiteral("text1"), QStringLiteral("فاتورة"));
    ASSERT_TRUE(SqlDb().execute(QStringLiteral("UPDATE money SET total = 33.5")).ok());
    const QByteArray prefsBefore = m_prefs.bytes();
    const QString schemaBefore =
        support::query(QStringLiteral("SELECT group_concat(sql, ';') AS s FROM sqlite_master")).value(0).text(
            QStringLiteral("s"));

    m_nav.pop();
    QPointer<SplashScreen> second = start(0ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return homeShown(second); }, kStartWorkMs));

    EXPECT_EQ(m_prefs.bytes(), prefsBefore);
    EXPECT_EQ(support::query(QStringLiteral("SELECT group_concat(sql, ';') AS s FROM sqlite_master"))
                  .value(0)
                  .text(QStringLiteral("s"))
                  .toStdString(),
              schemaBefore.toStdString());
    EXPECT_EQ(support::scalarReal(QStringLiteral("SELECT total FROM money")), 33.5);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM units")), 3);
}

TEST_F(SplashScreenTest, HomeWaitsForTheMinimumTime)
{
    support::freshDataFile(m_dir);
    QElapsedTimer clock;
    clock.start();
    QPointer<SplashScreen> splash = new SplashScreen;  // the program's own five seconds
    m_nav.push(splash);
    ASSERT_TRUE(QTest::qWaitFor([&] { return splash && splash->tasksFinished(); }, kStartWorkMs));
    EXPECT_LT(clock.elapsed(), 4500);
    // The home screen comes once the five seconds are over, not before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return homeShown(splash); }, 10000));
    EXPECT_GE(clock.elapsed(), 5000);
}

// Child: holds the data file locked, as a busy workstation does, for the
// time given, after writing the marker file.
const bool lockerRegistered = support::registerChild(QStringLiteral("hold-lock"), [](const QStringList& args) {
    sqlite3* db = nullptr;
    if (sqlite3_open(args.value(0).toUtf8().constData(), &db) != SQLITE_OK)
        return 1;
    if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return 2;
    QFile marker(args.value(1));
    marker.open(QIODevice::WriteOnly);
    marker.close();
    QThread::msleep(args.value(2).toULong());
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return 0;
});

TEST_F(SplashScreenTest, HomeWaitsForRepairsOnABusyFile)
{
    ASSERT_TRUE(lockerRegistered);
    const QString file = support::freshDataFile(m_dir);
    SqlDb::closeAll();
    SqlDb::bindPath(file);
    const QString marker = m_dir.filePath(QStringLiteral("locked"));
    support::ChildProcess locker(QStringLiteral("hold-lock"), {file, marker, QStringLiteral("1500")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000));

    QElapsedTimer clock;
    clock.start();
    QPointer<SplashScreen> splash = start(100ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return homeShown(splash); }, 8000));
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_TRUE(SqlDb().hasColumn(QStringLiteral("fact"), QStringLiteral("checktime")));
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT count(*) FROM money")), 1);
    EXPECT_EQ(locker.wait(), 0) << locker.output().toStdString();
}

TEST_F(SplashScreenTest, FailuresAreReportedBeforeTheHomeScreen)
{
    struct Case {
        const char* name;
        bool fileExists;
        QString reason;
    };
    const Case cases[] = {
        // An invoice row the time repair may not change.
        {"a repair fails", true, messages::genericError()},
        // Every task fails alike; the reason shows once.
        {"the file is gone", false, S::dataFileMissing()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = support::freshDataFile(dir);
        ASSERT_TRUE(SqlDb()
                        .executeScript(QStringLiteral(
                            "INSERT INTO fact (fact_type, date, time) VALUES (5, '2024-01-01', '10:00:00')"))
                        .ok());
        SqlDb::closeAll();
        if (!c.fileExists)
            QFile::remove(file);
        SqlDb::bindPath(file);
        // Planted once the file is open (the data-file screen opens it
        // before the splash): a file that comes with a trigger of its own
        // is not opened at all.
        if (c.fileExists) {
            ASSERT_TRUE(SqlDb()
                            .executeScript(QStringLiteral(
                                "CREATE TRIGGER refuse BEFORE UPDATE ON fact BEGIN SELECT RAISE(ABORT, 'no'); END"))
                            .ok());
        }

        QPointer<SplashScreen> splash = start(0ms);
        ASSERT_TRUE(QTest::qWaitFor([&] { return openReport() != nullptr; }, kStartWorkMs));
        QMessageBox* report = openReport();
        EXPECT_TRUE(report->text().startsWith(S::startupRepairFailed()));
        EXPECT_EQ(report->text().count(c.reason), 1);
        EXPECT_FALSE(splash->failures().isEmpty());
        // The home screen waits for the user to read it.
        QApplication::processEvents();
        EXPECT_FALSE(homeShown(splash));
        QTest::keyClick(report, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return homeShown(splash); }, kStartWorkMs));
        if (c.fileExists) {
            EXPECT_FALSE(SqlDb().hasColumn(QStringLiteral("fact"), QStringLiteral("checktime")));
        }
        m_nav.pop();
        SqlDb::closeAll();
    }
}

} // namespace
