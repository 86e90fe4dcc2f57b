#include "base/bidi.h"
#include "base/prefs.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "platform/networkshare.h"
#include "support/datafile.h"
#include "support/modal.h"
#include "support/visualorder.h"
#include "ui/shell/globalshortcutswrapper.h"
#include "ui/shell/languageswitch.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/myapp.h"
#include "ui/shell/navigator.h"
#include "ui/shell/newscreen.h"
#include "ui/shell/placeholderpage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

QString touch(const QTemporaryDir& dir, const QString& name)
{
    const QString path = QDir::toNativeSeparators(dir.filePath(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return path;
}

// A shop's data file as the program made it, closed: a file an empty one
// would not stand for (the screen asks before an empty file becomes a shop).
QString dataFile(const QTemporaryDir& dir, const QString& name)
{
    const QString path = QDir::toNativeSeparators(dir.filePath(name));
    const Status made = SqlDb::createDataFile(path);
    EXPECT_TRUE(made.ok()) << made.failure().detail.toStdString();
    SqlDb::closeAll();
    return path;
}

// Answers the next question box with its button `button`; `text` gets
// the question.
void answerQuestion(const char* button, QString* text = nullptr)
{
    support::onNextModal([=](QWidget* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        ASSERT_NE(box, nullptr);
        if (text)
            *text = box->text();
        auto* pressed = box->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(pressed, nullptr) << button;
        pressed->click();
    });
}

// Answers the next file dialog: picks `path`, or cancels when it is empty.
void answerFileDialog(const QString& path, QStringList* filters = nullptr)
{
    support::onNextModal([=](QWidget* d) {
        auto* dialog = qobject_cast<QFileDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        if (filters)
            *filters = dialog->nameFilters();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        support::pickInFileDialog(dialog, path);
    });
}

class NewscreenTest : public ::testing::Test {
protected:
    // The screen is taken before any event runs: with a stored file its
    // hand-over timer is already running, and on a loaded machine waiting for
    // the window can take longer than the hand-over. A test that acts before
    // the hand-over passes `waitActive` false and acts at once (a timer fires
    // only from the event loop).
    void start(const std::optional<QString>& stored, bool waitActive = true)
    {
        SqlDb::closeAll();
        prefs::remove("datapath");
        prefs::remove("datapath2");
        if (stored)
            prefs::setText("datapath", *stored);
        window = std::make_unique<MainWindow>();
        auto* wrapper = qobject_cast<GlobalShortcutsWrapper*>(nav().top());
        ASSERT_NE(wrapper, nullptr);
        screen = qobject_cast<Newscreen*>(wrapper->child());
        ASSERT_NE(screen, nullptr);
        window->resize(1000, 800);
        window->show();
        window->activateWindow();
        if (waitActive) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
    }
    void TearDown() override
    {
        window.reset();
        SqlDb::closeAll();
    }

    Navigator& nav() { return window->root().navigator(); }
    template <typename T>
    T* find(const char* name) { return screen->findChild<T*>(QString::fromLatin1(name)); }
    bool shown(const char* name) { return find<QWidget>(name)->isVisible(); }
    // A button pressed from the keyboard, as a user would.
    void press(const char* name)
    {
        auto* button = find<QPushButton>(name);
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    }
    QString topName()
    {
        auto* placeholder = qobject_cast<PlaceholderPage*>(nav().top());
        return placeholder ? placeholder->screenName() : nav().top()->objectName();
    }

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
    Newscreen* screen = nullptr;
};

struct PickCase {
    const char* fileName;
    bool secondIsFolder; // the standard name leaves only the folder in datapath2
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.fileName; }

class FirstStartTest : public NewscreenTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(FirstStartTest, PickingTheFileStoresBothPathsAndContinueOpensTheSplash)
{
    start(std::nullopt);
    EXPECT_TRUE(shown("selectionSection"));
    EXPECT_FALSE(shown("selectedSection"));
    EXPECT_FALSE(shown("changeFile"));

    // Continue does nothing while no file is chosen.
    press("continue");
    EXPECT_EQ(nav().depth(), 1);
    EXPECT_EQ(topName(), "GlobalShortcutsWrapper");

    const QString file = dataFile(dir, QString::fromLatin1(GetParam().fileName));
    QStringList filters;
    answerFileDialog(file, &filters);
    press("selectFile");
    EXPECT_TRUE(filters.join(' ').contains("*.BELVOQ *.Belvoq *.belvoq"));
    EXPECT_EQ(prefs::text("datapath").value_or(""), file);
    EXPECT_EQ(prefs::text("datapath2").value_or(""), GetParam().secondIsFolder ? QDir::toNativeSeparators(dir.path()) : file);
    EXPECT_TRUE(shown("selectedSection"));
    EXPECT_EQ(find<QLabel>("chosenPath")->toolTip(), file);
    EXPECT_TRUE(find<QPushButton>("selectFile")->isEnabled());

    press("continue");
    EXPECT_EQ(nav().depth(), 1);
    EXPECT_EQ(topName(), "SplashScreen");
    EXPECT_EQ(SqlDb::boundPath(), file);
}

INSTANTIATE_TEST_SUITE_P(Names, FirstStartTest,
    ::testing::Values(PickCase{"belvoqpos.Belvoq", true}, PickCase{"data.Belvoq", false},
        PickCase{"belvoqpos.belvoq", false})); // the name must match in letter case

// The extension inside the Arabic hint stands whole on the screen, as laid
// out; unmarked, the line would carry its dot to the far end of the word.
TEST_F(NewscreenTest, TheExtensionInTheArabicHintReadsInItsOwnOrder)
{
    languageswitch::apply(texts::Locale{QStringLiteral("ar"), {}});
    start(std::nullopt);
    auto* hint = find<QLabel>("fileHint");
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(hint->layoutDirection(), Qt::RightToLeft);
    const QString extension = QStringLiteral(".BELVOQ");
    EXPECT_TRUE(support::visualOrder(hint->text(), hint->font(), Qt::RightToLeft).contains(extension));
    EXPECT_FALSE(support::visualOrder(bidi::plain(hint->text()), hint->font(), Qt::RightToLeft).contains(extension));
}

TEST_F(NewscreenTest, CancellingTheDialogChangesNothing)
{
    start(std::nullopt);
    answerFileDialog(QString());
    press("selectFile");
    EXPECT_FALSE(prefs::contains("datapath"));
    EXPECT_FALSE(prefs::contains("datapath2"));
    EXPECT_TRUE(screen->chosenPath().isEmpty());
    EXPECT_TRUE(shown("selectionSection"));
    EXPECT_TRUE(find<QPushButton>("selectFile")->isEnabled());
}

TEST_F(NewscreenTest, StoredFileHandsOverToTheSplashAfterHalfASecond)
{
    const QString file = dataFile(dir, "belvoqpos.Belvoq");
    QElapsedTimer clock;
    clock.start();
    start(file, false);
    EXPECT_TRUE(shown("selectedSection"));
    EXPECT_EQ(screen->chosenPath(), file);
    EXPECT_EQ(nav().depth(), 1);
    // When the splash comes, read as it comes: the wait below may see it late.
    qint64 handedOverAt = -1;
    QObject::connect(&nav(), &Navigator::changed, window.get(), [&] {
        if (handedOverAt < 0 && nav().depth() == 2)
            handedOverAt = clock.elapsed();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav().depth() == 2; }, Newscreen::kHandOverMs + 20000));
    // A coarse timer may fire up to 5 % early.
    EXPECT_GE(handedOverAt, Newscreen::kHandOverMs * 95 / 100);
    EXPECT_EQ(topName(), "SplashScreen");
    // The data-file screen stays below the splash.
    EXPECT_EQ(nav().pages().first()->objectName(), "GlobalShortcutsWrapper");
}

TEST_F(NewscreenTest, ChangingTheFileCancelsThePendingHandOver)
{
    const QString first = dataFile(dir, "belvoqpos.Belvoq");
    const QString second = dataFile(dir, "other.Belvoq");
    start(first, false);
    answerFileDialog(second);
    press("changeFile");
    EXPECT_FALSE(screen->handOverPending());
    // No screen comes on within twice the time the hand-over would have
    // taken (a hand-over that still fired ends the wait at once).
    EXPECT_FALSE(QTest::qWaitFor([&] { return nav().depth() != 1; }, Newscreen::kHandOverMs * 2));
    EXPECT_EQ(nav().depth(), 1);
    EXPECT_EQ(prefs::text("datapath").value_or(""), second);

    // Only the final choice goes on, once.
    press("continue");
    EXPECT_EQ(topName(), "SplashScreen");
    EXPECT_EQ(nav().depth(), 1);
    EXPECT_EQ(SqlDb::boundPath(), second);
}

TEST_F(NewscreenTest, MissingStoredFileStaysWithAWarningAndCreatesNothing)
{
    const QString gone = QDir::toNativeSeparators(dir.filePath("gone/belvoqpos.Belvoq"));
    start(gone);
    EXPECT_EQ(screen->missingPath(), gone);
    EXPECT_TRUE(shown("missingFile"));
    EXPECT_TRUE(find<QLabel>("missingText")->text().contains(gone));
    EXPECT_TRUE(shown("selectionSection"));
    EXPECT_FALSE(screen->handOverPending());
    // No screen comes on within twice the time the hand-over would have
    // taken (a hand-over that still fired ends the wait at once).
    EXPECT_FALSE(QTest::qWaitFor([&] { return nav().depth() != 1; }, Newscreen::kHandOverMs * 2));
    EXPECT_EQ(nav().depth(), 1);
    EXPECT_FALSE(QFile::exists(gone));
    EXPECT_EQ(prefs::text("datapath").value_or(""), gone);

    // Picking the file again is one way out.
    const QString found = dataFile(dir, "belvoqpos.Belvoq");
    answerFileDialog(found);
    press("selectFile");
    EXPECT_FALSE(shown("missingFile"));
    EXPECT_EQ(prefs::text("datapath").value_or(""), found);
}

TEST_F(NewscreenTest, CreatingANewDataFileIsAnExplicitChoice)
{
    const QString gone = QDir::toNativeSeparators(dir.filePath("belvoqpos.Belvoq"));
    start(gone);
    const QString made = QDir::toNativeSeparators(dir.filePath("new.Belvoq"));
    answerFileDialog(made);
    press("createFile");
    ASSERT_TRUE(QFile::exists(made));
    EXPECT_EQ(prefs::text("datapath").value_or(""), made);
    EXPECT_TRUE(shown("selectedSection"));
    // The new file has the schema.
    EXPECT_GE(support::scalarInt("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), 42);

    press("continue");
    EXPECT_EQ(topName(), "SplashScreen");
}

TEST_F(NewscreenTest, CreatingOverAnExistingFileIsRefusedAndKeepsIt)
{
    start(std::nullopt);
    const QString existing = touch(dir, "belvoqpos.Belvoq");
    answerFileDialog(existing);
    press("createFile");
    EXPECT_TRUE(screen->chosenPath().isEmpty());
    EXPECT_FALSE(prefs::contains("datapath"));
    EXPECT_EQ(QFileInfo(existing).size(), 0);
    auto* bar = window->findChild<QLabel*>("snackbar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(NewscreenTest, StoreThatCannotBeWrittenSaysSoAndKeepsTheChoiceForThisRun)
{
    // A store whose folder is a plain file cannot be written, whoever runs.
    const QString previous = prefs::filePath();
    const QString blocker = touch(dir, "notafolder");
    prefs::useFile(QDir(blocker).filePath("preferences.ini"));
    struct Restore {
        QString path;
        ~Restore() { prefs::useFile(path); }
    } restore{previous};

    start(std::nullopt);
    const QString file = touch(dir, "belvoqpos.Belvoq");
    answerFileDialog(file);
    press("selectFile");
    auto* bar = window->findChild<QLabel*>("snackbar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->text().startsWith(QStringLiteral("حدث خطأ في اختيار الملف: "))) << bar->text().toStdString();
    // The path stays chosen for this run.
    EXPECT_EQ(screen->chosenPath(), file);
    EXPECT_TRUE(shown("selectedSection"));
    EXPECT_TRUE(find<QPushButton>("selectFile")->isEnabled());
}

// A file the program must not open is refused on this screen, before the
// splash: the reason and the path show, and the file keeps every byte.
TEST_F(NewscreenTest, AStoredFileWithATriggerOfItsOwnIsRefusedHere)
{
    const QString file = support::freshDataFile(dir, QStringLiteral("belvoqpos.Belvoq"));
    ASSERT_TRUE(SqlDb().execute(QStringLiteral("CREATE TRIGGER planted AFTER INSERT ON fact BEGIN "
                                               "UPDATE money SET money = 0; END"))
                    .ok());
    SqlDb::closeAll();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    start(QDir::toNativeSeparators(file));
    EXPECT_FALSE(QTest::qWaitFor([&] { return nav().depth() != 1; }, Newscreen::kHandOverMs * 3));
    EXPECT_EQ(screen->refusal(), S::dataFileForeignObjects());
    EXPECT_TRUE(shown("missingFile"));
    EXPECT_TRUE(find<QLabel>("missingText")->text().contains(S::dataFileForeignObjects()));
    EXPECT_TRUE(shown("selectionSection"));
    SqlDb::closeAll();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// Another program's file: the user is asked; "no" leaves it untouched and
// stays, "yes" makes it a data file and goes on.
TEST_F(NewscreenTest, AnotherProgramsFileIsMadeADataFileOnlyOnTheUsersYes)
{
    const QString file = QDir::toNativeSeparators(dir.filePath(QStringLiteral("contacts.Belvoq")));
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE contacts (id INTEGER PRIMARY KEY, name TEXT)", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    start(std::nullopt);
    answerFileDialog(file);
    press("selectFile");
    answerQuestion("keepAsItIs");
    press("continue");
    EXPECT_EQ(nav().depth(), 1);
    EXPECT_EQ(screen->refusal(), S::dataFileOtherProgram());
    SqlDb::closeAll();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();

    answerFileDialog(file);
    press("selectFile");
    answerQuestion("makeOurs");
    press("continue");
    EXPECT_EQ(topName(), "SplashScreen");
    EXPECT_EQ(support::scalarInt("PRAGMA user_version"), 3);
    EXPECT_EQ(support::scalarInt("SELECT count(*) FROM sqlite_master WHERE name IN ('contacts', 'money')"), 2);
}

// A file of 0 bytes (what a failed repair of a damaged file leaves) holds
// no shop: the user is told so and asked; "no" leaves it as it is and
// stays, "yes" makes a new shop of it and goes on.
TEST_F(NewscreenTest, AnEmptyFileIsMadeANewShopOnlyOnTheUsersYes)
{
    const QString file = touch(dir, "belvoqpos.Belvoq");
    start(std::nullopt);
    answerFileDialog(file);
    press("selectFile");
    QString asked;
    answerQuestion("keepEmptyFile", &asked);
    press("continue");
    EXPECT_EQ(asked, S::dataFileHoldsNoShop());
    EXPECT_EQ(nav().depth(), 1);
    EXPECT_EQ(screen->refusal(), S::dataFileHoldsNoShop());
    SqlDb::closeAll();
    EXPECT_EQ(QFileInfo(file).size(), 0);

    answerFileDialog(file);
    press("selectFile");
    answerQuestion("makeNewShop");
    press("continue");
    EXPECT_EQ(topName(), "SplashScreen");
    EXPECT_EQ(support::scalarInt("PRAGMA user_version"), 3);
}

// A data file on a network share: once the file is open, the user is told
// once in the run that power-cut safety then rests with the share; the
// hand-over goes on.
TEST_F(NewscreenTest, ADataFileOnANetworkShareIsNamedOnceAndTheStartGoesOn)
{
    QStringList asked;
    networkshare::standInForTests([&](const QString& p) {
        asked << p;
        return std::optional<bool>(true);
    });
    struct Clear {
        ~Clear() { networkshare::standInForTests(nullptr); }
    } clear;
    const QString file = support::freshDataFile(dir, QStringLiteral("belvoqpos.Belvoq"));
    SqlDb::closeAll();

    start(QDir::toNativeSeparators(file));
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav().depth() == 2; }, Newscreen::kHandOverMs + 20000));
    EXPECT_EQ(topName(), "SplashScreen");
    ASSERT_EQ(asked.size(), 1);
    auto* bar = window->findChild<QLabel*>("snackbar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->text(), S::dataFileOnNetworkShare());

    // A second data-file screen in the same run says nothing more.
    window.reset();
    start(QDir::toNativeSeparators(file));
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav().depth() == 2; }, Newscreen::kHandOverMs + 20000));
    EXPECT_EQ(asked.size(), 1);
    auto* again = window->findChild<QLabel*>("snackbar");
    EXPECT_TRUE(again == nullptr || again->text() != S::dataFileOnNetworkShare());
}

} // namespace
