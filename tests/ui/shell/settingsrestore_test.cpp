// The test programs' listener that puts the shared settings back after each
// test: what one test changes (the decimals, the language, the user logged
// in and the rights, the preferences) is as before once it ends.
#include "support/settingsrestore.h"

#include "base/pos.h"
#include "base/prefs.h"
#include "base/texts/language.h"
#include "ui/shell/languageswitch.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Call this only while a test is running: between tests current_test_info() returns null, and the
// dereference would be undefined.
const ::testing::TestInfo& thisTest()
{
    return *::testing::UnitTest::GetInstance()->current_test_info();
}

TEST(SettingsRestoreTest, WhatATestChangesIsPutBackWhenItEnds)
{
    // "kept" exists and "added" does not when the snapshot is taken, so both an overwritten key
    // and a new one are covered.
    pos::decimalplaces = 2;
    pos::iduser = 0;
    pos::salison7 = false;
    prefs::setText(QStringLiteral("kept"), QStringLiteral("before"));
    prefs::remove(QStringLiteral("added"));
    const QString language = texts::localeName();
    const Qt::LayoutDirection direction = QApplication::layoutDirection();
    const QString file = prefs::filePath();

    // A listener of the test's own, driven by hand, so that the result can be checked while the
    // test is still running.
    support::SettingsRestore restore;
    restore.OnTestStart(thisTest());
    // What a test may leave behind.
    pos::decimalplaces = 3;
    pos::iduser = 7;
    pos::nameuser = QStringLiteral("seller");
    pos::typeuser = 1;
    pos::islogin = 1;
    pos::salison7 = true;
    // Picks a language sure to differ from the current one: "fr" gives "en", any other, such as
    // "ar", gives "fr".
    languageswitch::apply(texts::Locale{language == QStringLiteral("fr") ? QStringLiteral("en") : QStringLiteral("fr"), {}});
    ASSERT_NE(texts::localeName(), language);
    prefs::setText(QStringLiteral("kept"), QStringLiteral("after"));
    prefs::setText(QStringLiteral("added"), QStringLiteral("x"));
    QTemporaryDir other;
    // From here writes go to another file, so the end has to bring back the path as well as the
    // values.
    prefs::useFile(other.filePath(QStringLiteral("elsewhere.ini")));
    prefs::setText(QStringLiteral("kept"), QStringLiteral("elsewhere"));
    restore.OnTestEnd(thisTest());

    EXPECT_EQ(pos::decimalplaces, 2);
    EXPECT_EQ(pos::iduser, 0);
    // The name, type and login flag are not set before the start; these checks count on them being
    // empty and 0 by then.
    EXPECT_TRUE(pos::nameuser.isEmpty());
    EXPECT_EQ(pos::typeuser, 0);
    EXPECT_EQ(pos::islogin, 0);
    EXPECT_FALSE(pos::salison7);
    EXPECT_EQ(texts::localeName(), language);
    EXPECT_EQ(QApplication::layoutDirection(), direction);
    EXPECT_EQ(prefs::filePath(), file);
    EXPECT_EQ(prefs::textOr(QStringLiteral("kept"), {}), QStringLiteral("before"));
    EXPECT_FALSE(prefs::contains(QStringLiteral("added")));
    // Written before OnTestStart, so the restore keeps it and the test removes it itself.
    prefs::remove(QStringLiteral("kept"));
}

TEST(SettingsRestoreTest, APreferencesFileThatWasNotThereIsNotThereAfter)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("preferences.ini"));
    const QString before = prefs::filePath();
    prefs::useFile(file);
    ASSERT_FALSE(QFile::exists(file));

    support::SettingsRestore restore;
    restore.OnTestStart(thisTest());
    prefs::setText(QStringLiteral("written"), QStringLiteral("1"));
    // Puts the value on disk; without a file there, the check after the end would prove nothing.
    prefs::flush();
    ASSERT_TRUE(QFile::exists(file));
    restore.OnTestEnd(thisTest());

    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(prefs::contains(QStringLiteral("written")));
    // The switch to the temporary file came before OnTestStart, so the earlier path is put back by
    // hand.
    prefs::useFile(before);
}

} // namespace
