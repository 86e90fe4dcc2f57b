// The client screens in the program's window on a real data file, driven by
// keys offscreen: the hub's tiles and the list's edit and delete under every
// kind of login, the add and edit forms, and the road from the home screen's
// clients card through adding, finding, editing and deleting a client.
#include "base/config.h"
#include "base/pos.h"
#include "base/prefs.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/documentsfolder.h"
#include "support/keys.h"
#include "support/openedfiles.h"
#include "support/pdftools.h"
#include "support/scopedprefs.h"
#include "support/users.h"
#include "ui/clients/cleint.h"
#include "ui/clients/clientform.h"
#include "ui/clients/clientlistmodel.h"
#include "ui/clients/showamil.h"
#include "ui/home/featurecard.h"
#include "ui/home/logindialog.h"
#include "ui/home/modernhomescreen.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/myapp.h"
#include "ui/shell/navigator.h"
#include "ui/shell/placeholderpage.h"
#include "ui/shell/screens.h"
#include "ui/widgets/hubtile.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets its own temporary directory, data file and main window, so ids count from 1 and
// rows from one test can't reach another. The helpers work through the navigator and real key
// events; results are read from the widgets or, with stored(), straight from the tables.
class ClientScreensTest : public ::testing::Test {
protected:
    // The data file and the login state come first because the window is built on them. A failed
    // assertion here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        support::resetLoginState();
        m_window = std::make_unique<MainWindow>();
        m_window->resize(1200, 800);
        m_window->show();
        m_window->activateWindow();
        // Without an active window QApplication::focusWidget() is null, and the tests that check
        // which field has the focus could not pass.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    // The window goes first, and the events it leaves behind run while the database is still open.
    // Closing the connections earlier would pull them from under screens that may still use them.
    void TearDown() override
    {
        m_window.reset();
        QApplication::processEvents();
        support::resetLoginState();
        SqlDb::closeAll();
    }

    Navigator& nav() { return m_window->root().navigator(); }

    // Gives null when the screen that ends up on top is not a T, so callers assert on the result
    // before they use it.
    template <typename T>
    T* open(ScreenId id, const ScreenArgs& args = {})
    {
        screens::pushAndRemoveAll(nav().top(), id, args);
        QApplication::processEvents();
        return qobject_cast<T*>(nav().top());
    }

    // A placeholder is known by the screen name it carries and a real screen by its object name,
    // so expectations such as "Amilras" read the same for both. With no screen at all the result
    // is empty.
    QString topScreen()
    {
        QWidget* top = nav().top();
        if (auto* p = qobject_cast<PlaceholderPage*>(top))
            return p->screenName();
        return top ? top->objectName() : QString();
    }

    // Events run first so that a dialog asked for by the last key has appeared. The name alone
    // isn't enough: a dialog closed earlier can still be a child of the window, so only a visible
    // one counts. The search goes down from the window, so a dialog without a parent in it is not
    // found.
    QDialog* shownDialog(const QString& objectName)
    {
        QApplication::processEvents();
        for (QDialog* d : m_window->findChildren<QDialog*>(objectName))
            if (d->isVisible())
                return d;
        return nullptr;
    }

    // Closes the dialog of that name when one shows; says whether one did.
    bool closeDialog(const QString& objectName)
    {
        // Rejected means that a confirmation closed here doesn't carry out its action. After the
        // events have run, the pointer is only compared with null, because the dialog may be gone
        // by then.
        QDialog* d = shownDialog(objectName);
        if (d)
            d->done(QDialog::Rejected);
        QApplication::processEvents();
        return d != nullptr;
    }

    // The events run before returning, so the caller can look at the result at once. The dialogs
    // looked for afterwards have to open without blocking: a nested exec() in the key handler
    // would keep this call from returning.
    static void press(QWidget* w, Qt::Key key)
    {
        w->setFocus();
        QTest::keyClick(w, key);
        QApplication::processEvents();
    }

    // What a tap on a tile did: "refused", the name of the document it
    // opened, the screen it pushed (then left again), or "nothing".
    QString outcomeOf(Cleint* hub, int tile)
    {
        // The depth is read before the tap, because a pushed screen is recognised by the stack
        // being exactly one deeper. A refusal is looked for first, then a document, then a new
        // screen.
        const int depth = nav().depth();
        press(hub->tile(tile), Qt::Key_Return);
        if (closeDialog(QStringLiteral("notacces")))
            return QStringLiteral("refused");
        // Only the file name is kept, since the directory differs from run to run; a single
        // document at some/folder/1.pdf gives "1.pdf".
        if (const QStringList opened = m_opened.take(); !opened.isEmpty())
            return QFileInfo(opened.join(QLatin1Char(' '))).fileName();
        if (nav().depth() == depth + 1) {
            const QString screen = topScreen();
            // Popping puts the hub back on top, so the caller can go on to the next tile with the
            // same hub pointer.
            nav().pop();
            QApplication::processEvents();
            return screen;
        }
        return QStringLiteral("nothing");
    }

    // EXPECT is used because an ASSERT can't stand in a function that returns a value. A missing
    // field is reported by its name and the null still goes back to the caller.
    static QLineEdit* field(QWidget* form, const char* name)
    {
        auto* f = form->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    // Replaces the text as a user would, by selecting, deleting and typing, so that checks made
    // while typing run too. Where a test wants to add to what is already there, it calls
    // support::typeText directly.
    static void typeInto(QWidget* form, const char* name, const QString& text)
    {
        QLineEdit* f = field(form, name);
        f->setFocus();
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Delete);
        support::typeText(f, text);
    }
    // An empty result means that no error shows: the label is missing, hidden or blank.
    // isVisible() is also false when a parent is hidden, so the form has to be on screen for this
    // to say anything.
    static QString shownError(QWidget* form, const char* name)
    {
        auto* label = form->findChild<QLabel*>(QString::fromLatin1(name));
        return label && label->isVisible() ? label->text() : QString();
    }
    // Space is the key that triggers a focused push button, so saving goes through the button
    // itself and not through a call to the form.
    static void clickSave(QWidget* form)
    {
        press(form->findChild<QPushButton*>(QStringLiteral("save")), Qt::Key_Space);
    }

    // The list's rows as "number name phone".
    static QStringList listed(Showamil* list)
    {
        // The columns before Delete hold the texts. An empty cell still takes its place in the
        // join, so a client without a phone ends in a space, as in "1 زبون قديم ".
        QStringList out;
        const ClientListModel* m = list->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < ClientListModel::Delete; ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }
    // Selects a row of the list by keys: Home, then Down.
    static void selectRow(Showamil* list, int row)
    {
        // The row is counted from 0 among the rows now listed, not by client number: after a
        // search that leaves only client 2, that client is row 0.
        QTableView* view = list->view();
        press(view, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(view, Qt::Key_Down);
    }

    // Turns a whole result into one string that gtest can print: cells joined by "|", rows by line
    // breaks. NULL becomes "null", which keeps it apart from an empty text. A whole amount reads
    // "1500" whether the column holds an integer or a real, unlike the form's "1500.0".
    static std::string stored(const char* sql)
    {
        QStringList rows;
        for (const Row& r : support::query(QString::fromUtf8(sql))) {
            QStringList cells;
            for (const QVariant& v : r.values())
                cells << (v.isNull() ? QStringLiteral("null") : v.toString());
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n')).toStdString();
    }

    // Members are built in this order before SetUp runs and destroyed in reverse, so the
    // preferences, the documents folder and the record of opened files are in place before the
    // window exists and outlast it.
    support::ScopedPreferences m_prefs;
    support::DocumentsFolder m_documents;
    support::OpenedFiles m_opened;
    QTemporaryDir m_dir;
    std::unique_ptr<MainWindow> m_window;
};

// Runs one table of logins against the eight actions and compares the full list of outcomes, so a
// change to one permission shows up at its position in the list.
TEST_F(ClientScreensTest, TilesAndListActionsFollowTheirPermissionTests)
{
    SqlDb db;
    support::newClient({.name = QStringLiteral("Ali")});
    // Nobody leaves the file without users, while NobodyWithUsers adds one but logs nobody in. The
    // difference matters only with the lock on, where the first may do everything and the second
    // is locked out.
    enum Who { Nobody, NobodyWithUsers, Admin, UserWithFlags, UserWithout };
    struct Case {
        const char* what;
        bool lock;
        Who who;
        // Tiles 1 to 6, then a tap on a row and a delete in the list.
        QStringList expected;
    };
    const QString refused = QStringLiteral("refused");
    const QStringList all{"Addcleint2", "Amilras", "Dimmamil", "1.pdf", "2.pdf", "Showamil", "Editcl",
                          "clientDeleteConfirmation"};
    // With the lock off, a logged-in user without the flags is still refused the first three
    // tiles, though nobody logged in at all is not. The two documents, the edit and the delete are
    // refused only once the lock is on.
    const QStringList shortRefused{refused, refused, refused, "1.pdf", "2.pdf", "Showamil", "Editcl",
                                   "clientDeleteConfirmation"};
    // Tile 6 still opens the list under the lock; it is the edit and the delete inside it that are
    // refused.
    const QStringList lockedOut{refused, refused, refused, refused, refused, "Showamil", refused, refused};
    const Case cases[] = {
        {"lock off, nobody logged in", false, Nobody, all},
        {"lock on, a file without users", true, Nobody, all},
        {"lock on, nobody logged in on a file with users", true, NobodyWithUsers, lockedOut},
        {"lock off, administrator", false, Admin, all},
        {"lock on, administrator", true, Admin, all},
        {"lock off, user with the flags", false, UserWithFlags, all},
        {"lock on, user with the flags", true, UserWithFlags, all},
        {"lock off, user without the flags", false, UserWithout, shortRefused},
        {"lock on, user without the flags", true, UserWithout, lockedOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Login state and users outlive a case. A user left over from the case before would turn
        // "a file without users" into a file with users and change the expected outcome.
        support::resetLoginState();
        ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM salhyat")).ok());
        ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM artists")).ok());
        support::setShopLock(c.lock);
        if (c.who != Nobody) {
            const qint64 id = support::addUser(QStringLiteral("u"), QStringLiteral("u"), QStringLiteral("pw"),
                                               c.who == Admin ? 1 : 0);
            if (c.who != NobodyWithUsers) {
                // The login is made by setting the globals directly, with no dialog. Here only the
                // permission tests matter; the road from the home card goes through the real
                // login.
                pos::iduser = id;
                pos::typeuser = c.who == Admin ? 1 : 0;
            }
            if (c.who == UserWithFlags) {
                // These five flags together have to cover every gated action of the case: with
                // them, the user under the lock gets the same list as the administrator.
                for (bool* flag : {&pos::salison27, &pos::salison28, &pos::salison29, &pos::salison30,
                                   &pos::salison40})
                    support::setRight(*flag, true);
            }
        }

        // The screens are opened only after the lock, the login and the flags are set, so the case
        // holds whether a right is read at opening or at the tap.
        Cleint* hub = open<Cleint>(ScreenId::Cleint);
        ASSERT_NE(hub, nullptr);
        QStringList seen;
        for (int tile = 1; tile <= 6; ++tile)
            seen << outcomeOf(hub, tile);

        auto* list = open<Showamil>(ScreenId::Showamil);
        ASSERT_NE(list, nullptr);
        selectRow(list, 0);
        press(list->view(), Qt::Key_Return);
        if (closeDialog(QStringLiteral("notacces"))) {
            seen << refused;
        } else {
            seen << topScreen();
            // Only an edit form that did open is popped. After a refusal the list is still on top,
            // and a pop would take the list away.
            nav().pop();
        }
        selectRow(list, 0);
        press(list->view(), Qt::Key_Delete);
        // If neither dialog shows, nothing is added, and the comparison fails on a list of seven
        // entries instead of eight.
        if (closeDialog(QStringLiteral("notacces")))
            seen << refused;
        else if (closeDialog(QStringLiteral("clientDeleteConfirmation")))
            seen << QStringLiteral("clientDeleteConfirmation");
        EXPECT_EQ(seen, c.expected);
    }
    // All the delete confirmations were rejected, so the one client has to survive every case.
    // Each case also needs it as the row to tap.
    EXPECT_EQ(stored("SELECT amil_name FROM amil"), "Ali");
}

// Tile 5 lists the clients with a positive balance and tile 4 the debts, where a negative balance
// counts as money owed. The second half tells apart when each document takes its figures.
TEST_F(ClientScreensTest, HubDocumentsShowTheDebtsOfTheTapAndTheBalancesOfTheOpening)
{
    SqlDb db;
    support::newClient({.name = QStringLiteral("Alpha"), .balance = 50});
    support::newClient({.name = QStringLiteral("Bravo"), .balance = 25.5});
    support::newClient({.name = QStringLiteral("Charlie"), .balance = -10});
    // amil_id 2 is Bravo, the second client added to a fresh file. Of the 300 total 100 is paid,
    // which leaves 200 owed.
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, amil_id, date, time, state) "
                                          "VALUES (4, 300, 100, 200, 2, '2024-01-02', '09:00:00', 0)"))
                    .ok());
    Cleint* hub = open<Cleint>(ScreenId::Cleint);
    ASSERT_NE(hub, nullptr);
    // Every tap has to open exactly one document. With none, the empty text makes the checks that
    // follow fail instead of reading a missing file.
    const auto documentOf = [&](int tile) {
        press(hub->tile(tile), Qt::Key_Return);
        const QStringList opened = m_opened.take();
        EXPECT_EQ(opened.size(), 1);
        return opened.isEmpty() ? QString() : support::pdfText(opened.first());
    };

    // 50 for Alpha and 25.5 for Bravo add up to 75.5. Charlie's -10 is below zero, so neither his
    // name nor his amount belongs here.
    QString balances = documentOf(5);
    for (const char* text : {"Alpha", "Bravo", "75.5"})
        EXPECT_TRUE(balances.contains(QString::fromLatin1(text))) << text << " not in:\n" << balances.toStdString();
    EXPECT_FALSE(balances.contains(QStringLiteral("Charlie")));
    // Bravo owes 200 from the invoice, and Charlie's balance of -10 counts as a debt of 10, so the
    // total is 210.
    QString debts = documentOf(4);
    for (const char* text : {"Bravo", "200.0", "Charlie", "10.0", "210.0"})
        EXPECT_TRUE(debts.contains(QString::fromLatin1(text))) << text << " not in:\n" << debts.toStdString();

    // A balance changed elsewhere: the debts of the next tap show it, the
    // balances only at the hub's next opening.
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE amil SET rasif = -40 WHERE amil_name = 'Alpha'")).ok());
    EXPECT_TRUE(documentOf(4).contains(QStringLiteral("Alpha")));
    EXPECT_TRUE(documentOf(5).contains(QStringLiteral("Alpha")));
    // A new hub reads the balances again. Alpha now stands at -40 and drops out, which leaves
    // Bravo's 25.5.
    hub = open<Cleint>(ScreenId::Cleint);
    balances = documentOf(5);
    EXPECT_FALSE(balances.contains(QStringLiteral("Alpha")));
    EXPECT_TRUE(balances.contains(QStringLiteral("25.5")));
}

TEST_F(ClientScreensTest, AddFormShowsWhatItStoresAndStaysOpenForTheNextClient)
{
    auto* form = open<Addcleint2>(ScreenId::Addcleint2);
    ASSERT_NE(form, nullptr);
    auto* mode = form->findChild<QComboBox*>(QStringLiteral("priceMode"));
    EXPECT_EQ(mode->currentText(), QStringLiteral("سعر البيع 1"));
    // The name field has the focus from the start, so a client can be typed in without a click.
    EXPECT_EQ(QApplication::focusWidget(), field(form, "name"));

    // Untouched: the short-name error, nothing written.
    clickSave(form);
    EXPECT_EQ(shownError(form, "nameError"), QStringLiteral("الاسم قصير للغاية مثال : xxx xx"));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM amil"), "0");

    // Typing a long enough name removes the error at once, with no further save.
    typeInto(form, "name", QStringLiteral("سعيد"));
    EXPECT_EQ(shownError(form, "nameError"), QString());
    // The text isn't a number. The name is valid by now, so it is this field alone that keeps the
    // row from being written.
    typeInto(form, "creditLimit", QStringLiteral("غير"));
    clickSave(form);
    EXPECT_EQ(shownError(form, "creditLimitError"), S::clientAmountInvalid());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM amil"), "0");

    typeInto(form, "creditLimit", QStringLiteral("1500"));
    EXPECT_EQ(shownError(form, "creditLimitError"), QString());
    mode->setFocus();
    QTest::keyClick(mode, Qt::Key_Down); // sale price 2
    clickSave(form);
    // The mode is stored as its code, 2 for the second sale price, and a new client starts with a
    // balance of 0.
    EXPECT_EQ(stored("SELECT amil_name, amil_sqf, prix, rasif FROM amil"), "سعيد|1500|2|0");
    EXPECT_EQ(field(form, "name")->text(), QString());
    EXPECT_EQ(field(form, "creditLimit")->text(), QString());
    // Saving empties the text fields but leaves the price mode where it was; the next client
    // depends on this.
    EXPECT_EQ(mode->currentText(), QStringLiteral("سعر البيع 2"));
    auto* bar = m_window->findChild<QLabel*>(QStringLiteral("snackbar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), QStringLiteral("تم الحفظ بنجاح"));

    // The same name again is refused as soon as it is typed; the next client
    // takes the price mode left chosen.
    support::typeText(field(form, "name"), QStringLiteral("سعيد"));
    EXPECT_EQ(shownError(form, "nameError"), QStringLiteral("الاسم موجود بالفعل"));
    clickSave(form);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM amil"), "1");
    // Typed after the refused name, this makes "سعيد 2", a name not yet taken, so the same form
    // can now be saved.
    support::typeText(field(form, "name"), QStringLiteral(" 2"));
    clickSave(form);
    EXPECT_EQ(stored("SELECT amil_name, prix FROM amil ORDER BY amil_num"), "سعيد|2\nسعيد 2|2");
}

TEST_F(ClientScreensTest, EditFormTakesThePriceModeAfreshAndKeepsACodeOutsideTheList)
{
    SqlDb db;
    // Price code 9 has no entry in the form's list, and amil_days is left out so that the form has
    // to show a term that was never set. Sara is there only to own a name that Karim can't take.
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO amil (amil_name, amil_number, amil_sqf, prix, rasif, dmm) "
                                          "VALUES ('Karim', '0555', 1500, 9, -20, 0), ('Sara', '', NULL, 1, 0, 0)"))
                    .ok());
    auto* list = open<Showamil>(ScreenId::Showamil);
    ASSERT_NE(list, nullptr);
    selectRow(list, 0);
    press(list->view(), Qt::Key_Return);
    auto* form = qobject_cast<Editcl*>(nav().top());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(field(form, "name")->text(), QStringLiteral("Karim"));
    EXPECT_EQ(field(form, "phone")->text(), QStringLiteral("0555"));
    EXPECT_EQ(field(form, "creditLimit")->text(), QStringLiteral("1500.0"));
    EXPECT_EQ(field(form, "paymentTerm")->text(), QStringLiteral("0"));
    EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("priceMode"))->currentText(), QStringLiteral("غير محدد"));
    // The box can only say "غير محدد", so the form has to hold the 9 apart from it. Saving without
    // touching the box must write 9 back, not the code of some entry in the list.
    EXPECT_EQ(form->priceCode(), 9);

    // Another client's name is refused; set back to its own it is not.
    typeInto(form, "name", QStringLiteral("Sara"));
    EXPECT_EQ(shownError(form, "nameError"), QStringLiteral("الاسم موجود بالفعل"));
    clickSave(form);
    // A refused save leaves the form open with what was typed.
    EXPECT_EQ(topScreen(), QStringLiteral("Editcl"));
    // The duplicate check has to leave out the client being edited; otherwise no client could be
    // saved under an unchanged name.
    typeInto(form, "name", QStringLiteral("Karim"));
    EXPECT_EQ(shownError(form, "nameError"), QString());
    // -1 does read as a number, so it is refused for being below zero.
    typeInto(form, "paymentTerm", QStringLiteral("-1"));
    clickSave(form);
    EXPECT_EQ(shownError(form, "paymentTermError"), S::clientAmountInvalid());
    typeInto(form, "paymentTerm", QStringLiteral("30"));
    clickSave(form);

    // Saved and closed; the list shows it, the balance and the code unchanged.
    EXPECT_EQ(topScreen(), QStringLiteral("Showamil"));
    EXPECT_EQ(stored("SELECT amil_name, amil_days, prix, rasif FROM amil WHERE amil_num = 1"), "Karim|30|9|-20");
}

TEST_F(ClientScreensTest, FromTheHomeCardAddFindEditAndDeleteAClient)
{
    QFile env(m_dir.filePath(QStringLiteral("test.env")));
    ASSERT_TRUE(env.open(QIODevice::WriteOnly));
    env.write("USERS_CIPHER_KEY=" + support::testCipherKey.toUtf8() + "\n");
    // Closed before loading, so that the line is on disk when config reads the file.
    env.close();
    ASSERT_TRUE(config::loadFrom(env.fileName()).ok());
    prefs::setBoolean(QStringLiteral("isl"), true);
    // An ordinary user (type 0), not an administrator: these three rights have to be enough for
    // every step from the card to the deletion.
    support::addUser(QStringLiteral("بائع"), QStringLiteral("seller"), QStringLiteral("pw"), 0,
                     {"ison26", "ison27", "ison28"});
    SqlDb db;
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO amil (amil_name, rasif, dmm) VALUES ('زبون قديم', 0, 0)")).ok());
    // The invoice is fully paid, with a rest of 0, and still keeps client 1 from being deleted:
    // what counts is that an invoice exists, not that money is owed.
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO fact (fact_type, total, paye, rest, amil_id, date, time, state) "
                                          "VALUES (5, 10, 10, 0, 1, '2024-01-02', '09:00:00', 0)"))
                    .ok());

    // The home screen, its login, the clients card.
    auto* home = open<ModernHomeScreen>(ScreenId::ModernHomeScreen);
    ASSERT_NE(home, nullptr);
    LoginDialog* login = home->loginDialog();
    ASSERT_NE(login, nullptr);
    support::typeText(login->findChild<QLineEdit*>(QStringLiteral("userName")), QStringLiteral("seller"));
    auto* password = login->findChild<QLineEdit*>(QStringLiteral("password"));
    support::typeText(password, QStringLiteral("pw"));
    QTest::keyClick(password, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_NE(pos::iduser, 0);
    // The offscreen platform does not give the window back when a dialog closes.
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    press(home->card(1), Qt::Key_Return);
    auto* hub = qobject_cast<Cleint*>(nav().top());
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->tile(1)->label(), S::Addamil());

    // Add a client.
    press(hub->tile(1), Qt::Key_Return);
    auto* add = qobject_cast<Addcleint2*>(nav().top());
    ASSERT_NE(add, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), field(add, "name"));
    support::typeText(field(add, "name"), QStringLiteral("محمد الأمين"));
    typeInto(add, "phone", QStringLiteral("0661 22 33 44"));
    typeInto(add, "rc", QStringLiteral("16B0123"));
    typeInto(add, "nis", QStringLiteral("0987"));
    clickSave(add);
    // The two registration texts cross over in the table: what is typed in "rc" is stored in
    // amil_nmnis, and "nis" in amil_nmrc. The edit form reads them back the same way, so each text
    // returns to its own field. Changing only one side would swap them for existing clients.
    EXPECT_EQ(stored("SELECT amil_num, amil_name, amil_number, amil_nmnis, amil_nmrc, prix, rasif FROM amil "
                     "WHERE amil_num = 2"),
              "2|محمد الأمين|0661 22 33 44|16B0123|0987|1|0");
    // The add form stays open after a save, so it has to be left by hand. The hub below it must be
    // the same object, because the test goes on using its pointer.
    nav().maybePop();
    QApplication::processEvents();
    ASSERT_EQ(nav().top(), hub);

    // Find it in the list.
    press(hub->tile(6), Qt::Key_Return);
    auto* list = qobject_cast<Showamil*>(nav().top());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(listed(list), QStringList({"1 زبون قديم ", "2 محمد الأمين 0661 22 33 44"}));
    support::typeText(list->findChild<QLineEdit*>(QStringLiteral("search")), QStringLiteral("الأمين"));
    EXPECT_EQ(listed(list), QStringList({"2 محمد الأمين 0661 22 33 44"}));

    // Edit it: the form opens with its texts, saves and closes onto the list.
    selectRow(list, 0);
    press(list->view(), Qt::Key_Return);
    auto* edit = qobject_cast<Editcl*>(nav().top());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(field(edit, "rc")->text(), QStringLiteral("16B0123"));
    EXPECT_EQ(field(edit, "nis")->text(), QStringLiteral("0987"));
    typeInto(edit, "phone", QStringLiteral("0770"));
    clickSave(edit);
    ASSERT_EQ(nav().top(), list);
    // The search is still in force after the edit, and the row already shows the new phone without
    // the list being reopened.
    EXPECT_EQ(listed(list), QStringList({"2 محمد الأمين 0770"}));

    // The old client has an invoice: refused, nothing deleted.
    list->findChild<QLineEdit*>(QStringLiteral("search"))->clear();
    selectRow(list, 0);
    press(list->view(), Qt::Key_Delete);
    QDialog* refusal = shownDialog(QStringLiteral("clientDeleteRefusal"));
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->findChild<QLabel*>(QStringLiteral("content"))->text(),
              QStringLiteral("هذا العميل مرتبط بفواتير او سندات\n لايمكن حذفه"));
    refusal->findChild<QPushButton*>(QStringLiteral("go"))->click();
    EXPECT_EQ(listed(list).size(), 2);

    // The new one: "تراجع" keeps it, "متابعة" deletes it.
    selectRow(list, 1);
    press(list->view(), Qt::Key_Delete);
    QDialog* ask = shownDialog(QStringLiteral("clientDeleteConfirmation"));
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->findChild<QLabel*>(QStringLiteral("content"))->text(), QStringLiteral("سيتم حذف العميل"));
    ask->findChild<QPushButton*>(QStringLiteral("back"))->click();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM amil"), "2");
    // The row isn't selected again here: turning the confirmation down has to leave the selection
    // on the same client.
    press(list->view(), Qt::Key_Delete);
    ask = shownDialog(QStringLiteral("clientDeleteConfirmation"));
    ASSERT_NE(ask, nullptr);
    ask->findChild<QPushButton*>(QStringLiteral("go"))->click();
    QApplication::processEvents();
    // Only client 1 is left in the table, and the open list drops the deleted row by itself.
    EXPECT_EQ(stored("SELECT amil_num FROM amil"), "1");
    EXPECT_EQ(listed(list), QStringList({"1 زبون قديم "}));
    prefs::remove(QStringLiteral("isl"));
}

} // namespace
