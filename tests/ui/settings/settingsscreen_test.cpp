// The settings page in the program's window, on a real data file, driven by
// clicks and keys: nothing can be saved before both rows are read; switches,
// fields and drop-downs land in their columns with the message in the page's
// language; the logo picked from a file and removed; starting with the
// system; the language that restarts the shell.
#include "base/prefs.h"
#include "base/texts/languagemanager.h"
#include "base/texts/s.h"
#include "platform/autostartmanager.h"
#include "support/modal.h"
#include "ui/home/homeentries.h"
#include "ui/settings/imagepickerbox.h"
#include "ui/settings/settingsscreen.h"
#include "ui/shell/languageswitch.h"
#include "ui/shell/splashscreen.h"
#include "ui/widgets/customswitch.h"

#include "pagefixture.h"

#include <QLineEdit>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

namespace {

// Adds to the page fixture the state these tests change outside the data file: the folder for the
// autostart entry, the stored language and the running one. Whatever a test changes there is put
// back in TearDown, since it would otherwise carry over to the next test in the same process.
class SettingsPageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // Puts the autostart entry under the test's temporary folder, so switching it on does not
        // touch the startup entries of whoever runs the tests.
        AutoStartManager::useFolder(m_dir.filePath(QStringLiteral("autostart")));
        prefs::remove(QStringLiteral("app_language"));
    }
    void TearDown() override
    {
        AutoStartManager::useFolder({});
        prefs::remove(QStringLiteral("app_language"));
        PageTest::TearDown();
        // Applied last, once the window is gone. The running language belongs to the process, so a
        // test that ended in French or English would otherwise pass it on.
        languageswitch::apply(texts::Locale{QStringLiteral("ar"), {}});
    }

    // open() runs the event loop once after the push, and the page reads its rows in that turn, so
    // callers get it with loading done or failed. Null when the page on top is not a
    // SettingsScreen.
    SettingsScreen* openPage()
    {
        ScreenArgs args;
        args.names = homeentries::startPageNames();
        return open<SettingsScreen>(ScreenId::SettingsScreen, args);
    }

    QPushButton* saveButton(QWidget* page) { return child<QPushButton>(page, QStringLiteral("saveSettings")); }

    // Hidden bars may still be in the window, so the first visible one counts; empty text means
    // none is showing.
    QString snackbar()
    {
        for (QLabel* bar : m_window->findChildren<QLabel*>(QStringLiteral("snackbar")))
            if (bar->isVisible())
                return bar->text();
        return {};
    }

    // Queries the table anew on each call, so a check compares what was stored and not what the
    // page holds.
    Row shopRow() { return support::query(QStringLiteral("SELECT * FROM iadadat WHERE mas_id = 1")).value(0); }
};

TEST_F(SettingsPageTest, SaveStaysOffUntilBothRowsAreRead)
{
    support::query(QStringLiteral("UPDATE iadadat SET Storename = 'Shop', ison3 = 1"));
    {
        // Before the rows arrive the page holds its defaults: a save now would
        // write them over the shop's settings.
        SettingsScreen page(homeentries::startPageNames());
        EXPECT_FALSE(saveButton(&page)->isEnabled());
        // Called directly because a disabled button swallows clicks: the method itself has to
        // refuse while the rows are unread.
        page._realsaveSettings();
        EXPECT_EQ(shopRow().text("Storename"), QStringLiteral("Shop"));
        // The reading waits in the event loop; this turn delivers it and enables the button.
        QApplication::processEvents();
        EXPECT_TRUE(page.loaded());
        EXPECT_TRUE(saveButton(&page)->isEnabled());
        EXPECT_EQ(child<QLineEdit>(&page, QStringLiteral("field_Storename"))->text(), QStringLiteral("Shop"));
    }

    // A row that cannot be read keeps it off and says why.
    support::query(QStringLiteral("DELETE FROM notif"));
    // The iadadat row is still there, so one missing row out of the two is enough to block saving.
    SettingsScreen* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(saveButton(page)->isEnabled());
    auto* failure = child<QLabel>(page, QStringLiteral("loadFailure"));
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(failure->text(), S::settingsMissing());
}

TEST_F(SettingsPageTest, ChangesLandInTheirColumnsWithTheMessageOfThePagesLanguage)
{
    LanguageManager::saveLanguage(QStringLiteral("fr"));
    // All three start at 1 so that a wrong write shows: ison21 must survive a click on the switch
    // of that name, ison16 must come back unchanged, and ison3 must drop to 0.
    support::query(QStringLiteral("UPDATE iadadat SET ison21 = 1, ison16 = 1, ison3 = 1"));
    prefs::setInteger(QStringLiteral("initalpage"), 3);
    SettingsScreen* page = openPage();
    ASSERT_NE(page, nullptr);
    auto* startPage = child<QComboBox>(page, QStringLiteral("startPage"));
    EXPECT_EQ(startPage->currentIndex(), 3);
    EXPECT_EQ(child<QComboBox>(page, QStringLiteral("language"))->currentText(), QStringLiteral("fr"));

    click(child<QWidget>(page, QStringLiteral("row_ison25")));    // a tap on the row
    click(child<CustomSwitch>(page, QStringLiteral("switch_ison21"))); // a tap on the switch
    click(child<QWidget>(page, QStringLiteral("row_ison3")));      // on, now off
    EXPECT_TRUE(child<CustomSwitch>(page, QStringLiteral("switch_ison25"))->value());
    auto* name = child<QLineEdit>(page, QStringLiteral("field_Storename"));
    // type() inserts at the cursor, so the loaded name is selected first and the typing replaces
    // it.
    name->selectAll();
    type(name, QStringLiteral("متجر النور"));
    type(child<QLineEdit>(page, QStringLiteral("field_nst")), QStringLiteral("00-16/B"));
    auto* places = child<QComboBox>(page, QStringLiteral("numpart"));
    places->setFocus();
    QTest::keyClick(places, Qt::Key_Down);
    startPage->setFocus();
    QTest::keyClick(startPage, Qt::Key_Up);
    click(saveButton(page));

    const Row shop = shopRow();
    EXPECT_EQ(shop.text("Storename"), QStringLiteral("متجر النور"));
    EXPECT_EQ(shop.text("nst"), QStringLiteral("00-16/B"));
    EXPECT_EQ(shop.integer("numpart"), 3);
    EXPECT_EQ(shop.integer("ison32"), 1);
    EXPECT_EQ(shop.integer("ison3"), 0);
    EXPECT_EQ(shop.integer("ison21"), 1); // not the page's to change
    EXPECT_EQ(shop.integer("ison16"), 1); // written back as loaded
    EXPECT_EQ(shop.text("blad"), QStringLiteral("Algeria"));
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT isnotif1 FROM notif")), 1);
    // The start page is kept in the preferences, not in the table: index 3 at loading, one key up,
    // 2 stored. The fallback of -1 tells a missing key from a stored index.
    EXPECT_EQ(prefs::integerOr(QStringLiteral("initalpage"), -1), 2);
    EXPECT_EQ(snackbar(), QStringLiteral("✔ Paramètres enregistrés avec succès"));

    // A failed save says so in the same language and keeps the page as it is.
    support::query(QStringLiteral("DELETE FROM notif"));
    // The page loaded while the notif row existed, so its button is still on and the failure comes
    // from the save itself.
    click(saveButton(page));
    EXPECT_EQ(snackbar(), QStringLiteral("✖ Erreur lors de l'enregistrement"));
    EXPECT_EQ(name->text(), QStringLiteral("متجر النور"));
}

TEST_F(SettingsPageTest, LogoChosenFromAFileAndRemovedAgain)
{
    const QString file = m_dir.filePath(QStringLiteral("logo.png"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Seventeen bytes that are no real picture, under a .png name: the box must take the file's
    // bytes as they are, without decoding them.
    f.write(QByteArray("GIF89a-not-really", 17));
    f.close();

    SettingsScreen* page = openPage();
    auto* logo = child<ImagePickerBox>(page, QStringLiteral("logo"));
    auto* box = child<QLabel>(logo, QStringLiteral("imageBox"));
    bool asked = false;
    // Registered before the click, because a modal dialog can run its own event loop and hold back
    // the lines after it.
    support::onNextModal([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        // A failed assertion leaves just this lambda; asked then stays false and the wait below
        // fails as well.
        ASSERT_NE(files, nullptr);
        asked = true;
        // The path typed into the name field and accepted, as a user does.
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(file);
        // QFileDialog::accept is protected, so it is invoked by name as a slot.
        QMetaObject::invokeMethod(files, "accept");
    });
    click(box);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked; }));
    QApplication::processEvents();
    EXPECT_EQ(logo->image(), QString::fromLatin1(QByteArray("GIF89a-not-really").toBase64()));
    click(saveButton(page));
    EXPECT_EQ(shopRow().text("store_image"), logo->image());

    // A cancelled dialog keeps the picture; the context menu (or a long press)
    // removes it.
    support::onNextModal([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
    click(box);
    EXPECT_TRUE(logo->image().has_value());
    QContextMenuEvent menu(QContextMenuEvent::Mouse, box->rect().center(), box->mapToGlobal(box->rect().center()));
    QCoreApplication::sendEvent(box, &menu);
    EXPECT_FALSE(logo->image().has_value());
    click(saveButton(page));
    // Removing the logo stores NULL, not an empty text.
    EXPECT_TRUE(shopRow().isNull("store_image"));
    // The stamp was seeded with the same picture and must outlive the logo's removal.
    EXPECT_EQ(shopRow().text("signator"), seedImage());
}

TEST_F(SettingsPageTest, StartWithTheSystemActsAtOnceAndSaysWhenItCannot)
{
    SettingsScreen* page = openPage();
    auto* sw = child<CustomSwitch>(page, QStringLiteral("switch_autostart"));
    EXPECT_FALSE(sw->value());
    click(child<QWidget>(page, QStringLiteral("row_autostart")));
    // No save is clicked in this test: the entry file appears and disappears with the switch.
    EXPECT_TRUE(QFile::exists(AutoStartManager::entryPath()));
    EXPECT_TRUE(sw->value());
    click(sw);
    EXPECT_FALSE(QFile::exists(AutoStartManager::entryPath()));
    EXPECT_FALSE(sw->value());

    QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A folder cannot be created beneath a plain file, so writing the entry fails.
    AutoStartManager::useFolder(m_dir.filePath(QStringLiteral("blocker/autostart")));
    click(sw);
    // The switch falls back to off, showing the real state and not the one asked for.
    EXPECT_FALSE(sw->value());
    EXPECT_EQ(snackbar(), S::autostartNotChanged());
}

TEST_F(SettingsPageTest, PickedLanguageIsStoredAndTheShellStartsAgain)
{
    SettingsScreen* page = openPage();
    type(child<QLineEdit>(page, QStringLiteral("field_Storename")), QStringLiteral(" unsaved"));
    auto* language = child<QComboBox>(page, QStringLiteral("language"));
    language->setFocus();
    // Moving the selection is enough to store the language and restart the shell, with no save in
    // between.
    QTest::keyClick(language, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(prefs::text(QStringLiteral("app_language")), QStringLiteral("en"));
    EXPECT_EQ(texts::localeName(), QStringLiteral("en"));
    // The splash screen is now the single page on the stack; the settings page has left it, so
    // page and language are not used from here on.
    EXPECT_EQ(nav().depth(), 1);
    EXPECT_NE(qobject_cast<SplashScreen*>(nav().top()), nullptr);
    // The restart drops the typed text: the seeded name is still in the row.
    EXPECT_EQ(shopRow().text("Storename"), QStringLiteral("BelvoqPOS"));
}

} // namespace
