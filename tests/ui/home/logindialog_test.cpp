// The login dialog driven by keys, offscreen, on a real data file.
#include "base/bidi.h"
#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/account/users.h"
#include "support/datafile.h"
#include "support/users.h"
#include "ui/home/logindialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixture that drives one LoginDialog by keys on a fresh data file. Tests add their users, call
// open(), send keys to the fields and then read the outcome from the dialog, its error dialogs and
// the login state in pos. That state is process-wide, so it is reset both before and after each
// test.
class LoginDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        support::resetLoginState();
    }
    void TearDown() override { support::resetLoginState(); }

    // The user rows are read once, here, so users have to be added before this call to appear in
    // the picker. The optional text fills in the login name beforehand.
    void open(const QString& typedBefore = {})
    {
        m_dialog = std::make_unique<LoginDialog>(m_db, m_cipher, account::readRows(m_db), typedBefore);
        m_dialog->show();
        // The focus checks depend on an active window, which an offscreen dialog may not become
        // merely by being shown.
        QApplication::setActiveWindow(m_dialog.get());
    }

    QLineEdit* field(const char* name) { return m_dialog->findChild<QLineEdit*>(QString::fromLatin1(name)); }

    // The error dialog over the login dialog, if one is open.
    QString errorShown()
    {
        QApplication::processEvents();
        const auto dialogs = m_dialog->findChildren<QDialog*>(QStringLiteral("loginError"));
        // Closed error dialogs can remain as children, so only a visible one counts; with none
        // visible the result is an empty string.
        for (QDialog* d : dialogs)
            if (d->isVisible())
                return d->findChild<QLabel*>(QStringLiteral("message"))->text();
        return {};
    }

    // To be called between two tries; otherwise errorShown() could return the message of the
    // earlier one.
    void closeErrors()
    {
        for (QDialog* d : m_dialog->findChildren<QDialog*>(QStringLiteral("loginError")))
            d->close();
        QApplication::processEvents();
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
    securete::Cipher m_cipher = support::testCipher();
    // Declared last and so destroyed first, while the database and cipher that were handed to the
    // dialog still exist.
    std::unique_ptr<LoginDialog> m_dialog;
};

TEST_F(LoginDialogTest, ChoosingAUserFillsTheLoginNameAndFocusesThePassword)
{
    support::addUser(QStringLiteral("مدير"), QStringLiteral("boss"), QStringLiteral("pw"), 1);
    support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("pw2"));
    open();
    auto* picker = m_dialog->findChild<QComboBox*>(QStringLiteral("userPicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->count(), 2);
    EXPECT_EQ(picker->itemText(1), QStringLiteral("بائع"));
    EXPECT_EQ(picker->placeholderText(), QStringLiteral("اختر مستخدم"));

    // Nothing is chosen at the start, not even the first user; the placeholder is shown instead.
    EXPECT_EQ(picker->currentText(), QString());

    picker->setFocus();
    // From no choice, the first Down goes to row 0 and the second to row 1, the seller. The keys
    // are sent to the picker itself, so the second arrives even if the first has moved the focus
    // to the password.
    QTest::keyClick(picker, Qt::Key_Down);
    QTest::keyClick(picker, Qt::Key_Down);
    EXPECT_EQ(field("userName")->text(), QStringLiteral("seller"));
    EXPECT_TRUE(field("password")->text().isEmpty());
    EXPECT_TRUE(field("password")->hasFocus());
    EXPECT_EQ(picker->currentText(), QStringLiteral("بائع"));

    QTest::keyClicks(field("password"), QStringLiteral("pw2"));
    QTest::keyClick(field("password"), Qt::Key_Return);
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(pos::nameuser, QStringLiteral("بائع"));
    EXPECT_EQ(pos::islogin, 1);
}

TEST_F(LoginDialogTest, WrongAndMissingEntriesShowTheirMessageAndKeepTheDialog)
{
    support::addUser(QStringLiteral("مدير"), QStringLiteral("boss"), QStringLiteral("pw"), 1);
    open(QStringLiteral("boss"));
    EXPECT_EQ(field("userName")->text(), QStringLiteral("boss"));

    // The name is filled in but the password is empty, which gives the message about missing
    // fields and not the one about wrong entries.
    QTest::keyClick(field("password"), Qt::Key_Return);
    EXPECT_EQ(errorShown(), QStringLiteral("يرجى ملء جميع الحقول"));
    closeErrors();

    // Differs from the real password only in case, so this also shows that the comparison is
    // case-sensitive. The typed text must stay in the field afterwards.
    QTest::keyClicks(field("password"), QStringLiteral("PW"));
    QTest::keyClick(field("password"), Qt::Key_Return);
    EXPECT_EQ(errorShown(), QStringLiteral("كلمة السر او اسم المستخدم غير صحيحة"));
    closeErrors();
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(field("password")->text(), QStringLiteral("PW"));
    EXPECT_EQ(pos::iduser, 0);

    // Escape and the keypad's Enter neither close the dialog nor log in.
    field("password")->setText(QStringLiteral("pw"));
    QTest::keyClick(field("password"), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(pos::iduser, 0);
    EXPECT_TRUE(errorShown().isEmpty());
    // close() returns false when the dialog refuses it: while there are users to choose from, it
    // can be left only by logging in.
    EXPECT_FALSE(m_dialog->close());

    // Return in the name field submits as well, with the correct password that has stood in the
    // other field since before the refused keys.
    QTest::keyClick(field("userName"), Qt::Key_Return);
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_NE(pos::iduser, 0);
}

// The fifth wrong password of a name says how long the next try waits; a
// try meanwhile says it again and logs nobody in, the right password too.
TEST_F(LoginDialogTest, RepeatedFailuresShowTheWait)
{
    support::addUser(QStringLiteral("مدير"), QStringLiteral("boss"), QStringLiteral("pw"), 1);
    open(QStringLiteral("boss"));
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        field("password")->setText(QStringLiteral("bad"));
        QTest::keyClick(field("password"), Qt::Key_Return);
        const QString shown = errorShown();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("كلمة السر او اسم المستخدم غير صحيحة")));
        // Compares two truths: the wait must be absent on tries 1 to 4 and present on the fifth.
        EXPECT_EQ(shown.contains(S::rightsLoginWait().arg(30)), i == 5) << shown.toStdString();
        closeErrors();
    }
    field("password")->setText(QStringLiteral("pw"));
    QTest::keyClick(field("password"), Qt::Key_Return);
    // This time the message must be the wait alone, without the wrong-password text in front of
    // it.
    const QString waiting = bidi::plain(errorShown());
    // The wait counts down from 30, and a second may pass between the fifth failure and this try,
    // so 29 is accepted too.
    EXPECT_TRUE(waiting == S::rightsLoginWait().arg(30) || waiting == S::rightsLoginWait().arg(29))
        << waiting.toStdString();
    closeErrors();
    EXPECT_EQ(pos::iduser, 0);
    EXPECT_TRUE(m_dialog->isVisible());
}

TEST_F(LoginDialogTest, PasswordIsHiddenUntilTheEyeIsPressed)
{
    support::addUser(QStringLiteral("مدير"), QStringLiteral("boss"), QStringLiteral("pw"), 1);
    open();
    EXPECT_EQ(field("password")->echoMode(), QLineEdit::Password);
    m_dialog->findChild<QAction*>(QStringLiteral("eye"))->trigger();
    EXPECT_EQ(field("password")->echoMode(), QLineEdit::Normal);
    m_dialog->findChild<QAction*>(QStringLiteral("eye"))->trigger();
    EXPECT_EQ(field("password")->echoMode(), QLineEdit::Password);
}

TEST_F(LoginDialogTest, WithoutUsersTheDialogSaysSoAndCanBeClosed)
{
    open();
    // With no user rows the picker is not created at all, and a label takes its place.
    EXPECT_EQ(m_dialog->findChild<QComboBox*>(), nullptr);
    auto* none = m_dialog->findChild<QLabel*>(QStringLiteral("noUsers"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(), QStringLiteral("لا يوجد مستخدمين"));

    // With an empty user table a guessed name and password get the usual message for wrong
    // entries, so there is no built-in account to fall back on.
    QTest::keyClicks(field("userName"), QStringLiteral("admin"));
    QTest::keyClicks(field("password"), QStringLiteral("admin"));
    QTest::keyClick(field("password"), Qt::Key_Return);
    EXPECT_EQ(errorShown(), QStringLiteral("كلمة السر او اسم المستخدم غير صحيحة"));
    closeErrors();

    // Unlike the dialog with users, this one gives way to Escape, since nobody could log in to get
    // past it. It closes without a login.
    QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(pos::iduser, 0);
}

} // namespace
