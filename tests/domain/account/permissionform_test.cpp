// The permissions dialog's values on a real data file: every entry of every
// category lands in its own column and becomes its own flag at the user's
// next login; the main switches' rules; a user without a row; a failed save.
#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/account/permissionform.h"
#include "domain/account/permissions.h"
#include "support/datafile.h"
#include "support/users.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the path from form setters through save, the salhyat row and getsalhyatuser to the global
// pos flags. The table written out below acts as an independent answer key: it names, for a
// category and entry, the column that must hold 1 and the flag that must come on. One test walks
// that table with a new user per line, and the others cover editing rules, loading and failures.
// Because the flags are global, the fixture resets them around a test, and flagsOn reads them back
// as column names.
struct Binding {
    const char* category;
    const char* entry;  // "main" for the category's main switch
    const char* column;
    bool* flag;         // none for the columns that load no flag
};

// Written out by hand from the dialog's tables and the flag table.
const Binding bindings[] = {
    {"sales", "main", "ison", &pos::salison},
    {"sales", "edit", "ison2", &pos::salison2},
    {"sales", "discount", "ison3", &pos::salison3},
    {"sales", "changePrice", "ison4", &pos::salison4},
    {"sales", "changeDate", "ison5", &pos::salison5},
    {"sales", "credit", "ison6", &pos::salison6},
    {"sales", "cancel", "ison7", &pos::salison7},
    {"sales", "return", "ison8", &pos::salison8},
    {"sales", "payment", "ison9", &pos::salison9},
    {"purchases", "main", "ison11", &pos::salison11},
    {"purchases", "edit", "ison12", &pos::salison12},
    {"purchases", "discount", "ison13", &pos::salison13},
    {"purchases", "changeCost", "ison14", &pos::salison14},
    {"purchases", "changeDate", "ison15", &pos::salison15},
    {"purchases", "credit", "ison16", &pos::salison16},
    {"purchases", "cancel", "ison17", &pos::salison17},
    {"purchases", "return", "ison18", &pos::salison18},
    {"purchases", "payment", "ison19", &pos::salison19},
    {"inventory", "main", "ison31", &pos::salison31},
    {"inventory", "add", "ison32", &pos::salison32},
    {"inventory", "edit", "ison33", &pos::salison33},
    {"inventory", "delete", "ison34", &pos::salison34},
    {"inventory", "changePrices", "ison35", &pos::salison35},
    {"suppliers", "main", "ison21", &pos::salison21},
    {"suppliers", "add", "ison22", &pos::salison22},
    {"suppliers", "edit", "ison23", &pos::salison23},
    {"suppliers", "payment", "ison24", &pos::salison24},
    {"suppliers", "changeBalance", "ison25", &pos::salison25},
    {"customers", "main", "ison26", &pos::salison26},
    {"customers", "add", "ison27", &pos::salison27},
    {"customers", "edit", "ison28", &pos::salison28},
    {"customers", "payment", "ison29", &pos::salison29},
    {"customers", "changeBalance", "ison30", &pos::salison30},
    {"cashier", "main", "ison20", &pos::salison20},
    {"cashier", "withdraw", "ison37", &pos::salison37},
    {"cashier", "deposit", "ison38", &pos::salison38},
    {"expenses", "main", "ison39", &pos::salison39},
    {"expenses", "add", "ison39", &pos::salison39},
    {"reports", "main", "ison40", &pos::salison40},
    {"reports", "view", "ison40", &pos::salison40},
    {"settings", "main", "ison41", &pos::salison41},
    {"settings", "backup", "ison42", nullptr},
    {"settings", "tax", "ison43", nullptr},
    {"settings", "store", "ison44", &pos::salison44},
    {"settings", "data", "ison45", &pos::salison45},
};

// Names come out in flagColumns order, so a list compared with this one must be built in the same
// order.
QStringList flagsOn()
{
    QStringList on;
    for (const account::FlagColumn& f : account::flagColumns())
        if (*f.flag)
            on << f.column;
    return on;
}

// The flags outlive a test, so they are reset on both sides of it; otherwise one test's login
// would show up in the next one's flagsOn.
class PermissionFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        support::resetLoginState();
    }
    // Connections are closed here because m_dir is destroyed after TearDown and removes the data
    // file with it.
    void TearDown() override
    {
        support::resetLoginState();
        SqlDb::closeAll();
    }

    // Uses EXPECT because ASSERT needs a function returning void. After a failed load the caller
    // goes on with a default form, so later checks may fail as well.
    account::PermissionForm loaded(qint64 id)
    {
        auto form = account::PermissionForm::load(m_db, id);
        EXPECT_TRUE(form.ok());
        return form.valueOr(account::PermissionForm());
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(PermissionFormTest, EveryEntryReachesItsOwnColumnAndFlag)
{
    for (const Binding& b : bindings) {
        SCOPED_TRACE(std::string(b.category) + "/" + b.entry);
        const QString category = QString::fromLatin1(b.category);
        const QString entry = QString::fromLatin1(b.entry);
        // Category plus entry makes a distinct name for each line of the table, such as
        // "salesdiscount", as all these users share one data file.
        const qint64 id = support::addUser(QStringLiteral("n"), category + entry, QStringLiteral("p"));

        account::PermissionForm form = loaded(id);
        // The main switch goes on first, since setSub has no effect while it is off. For a "main"
        // line this is the whole edit.
        form.setMain(category, true);
        if (entry != QLatin1String("main")) {
            form.setSub(category, entry, true);
            EXPECT_TRUE(form.subValue(category, entry));
        }
        ASSERT_TRUE(form.save(m_db, id).ok());

        const auto* c = account::permissionCategory(category);
        ASSERT_NE(c, nullptr);
        // A set, so a main line, or an entry sharing its main's column, leaves one name:
        // sales/discount gives ison and ison3, expenses/add just ison39.
        QSet<QString> expectedColumns{c->mainColumn, QString::fromLatin1(b.column)};
        const Row row = support::query(QStringLiteral("SELECT * FROM salhyat WHERE id_aml = ?"), {id}).value(0);
        // Going through all saved columns also catches a value written to a wrong column, not just
        // one missing from the right one.
        for (const QString& column : account::savedColumns())
            EXPECT_EQ(row.integer(column), expectedColumns.contains(column) ? 1 : 0) << column.toStdString();

        // The next login of the user loads exactly these flags.
        account::getsalhyatuser(m_db, id);
        // Columns without a flag drop out here. The flags are not reset between users, so the
        // comparison also proves that a login clears what the previous user had on.
        QStringList expectedFlags;
        for (const account::FlagColumn& f : account::flagColumns())
            if (expectedColumns.contains(f.column))
                expectedFlags << f.column;
        EXPECT_EQ(flagsOn(), expectedFlags);
        // Both lists above take their names from flagColumns, so a column paired there with the
        // wrong flag could still match; the hand-written pointer catches that.
        if (b.flag) {
            EXPECT_TRUE(*b.flag);
        }
        EXPECT_EQ(loaded(id).values(), form.values()); // a reopened dialog shows what was saved
    }

    // Between them the categories offer every column the dialog saves.
    QSet<QString> offered;
    for (const account::PermissionCategory& c : account::permissionCategories()) {
        offered << c.mainColumn;
        for (const account::PermissionEntry& e : c.entries)
            offered << e.column;
    }
    // Held by reference so that begin and end belong to the same list.
    const QStringList& saved = account::savedColumns();
    EXPECT_EQ(offered, QSet<QString>(saved.begin(), saved.end()));
}

TEST_F(PermissionFormTest, MainSwitchRulesTheEntriesOfItsCategory)
{
    account::PermissionForm form;
    // Off: the entries cannot be set.
    form.setSub(QStringLiteral("sales"), QStringLiteral("discount"), true);
    EXPECT_FALSE(form.subValue(QStringLiteral("sales"), QStringLiteral("discount")));
    // The ignored request must not be remembered and take effect once the main switch comes on.
    form.setMain(QStringLiteral("sales"), true);
    EXPECT_FALSE(form.subValue(QStringLiteral("sales"), QStringLiteral("discount")));

    form.setMain(QStringLiteral("inventory"), true);
    form.setSub(QStringLiteral("inventory"), QStringLiteral("add"), true);
    form.setSub(QStringLiteral("inventory"), QStringLiteral("delete"), true);
    // Switching the main off clears the entries' own columns too, which is why ison32 and ison34
    // are read directly by column below.
    form.setMain(QStringLiteral("inventory"), false);
    EXPECT_FALSE(form.value(QStringLiteral("ison31")));
    EXPECT_FALSE(form.value(QStringLiteral("ison32")));
    EXPECT_FALSE(form.value(QStringLiteral("ison34")));
    EXPECT_TRUE(form.mainValue(QStringLiteral("sales"))); // other categories keep theirs

    // The one entry of expenses is its main column: off turns the main off.
    form.setMain(QStringLiteral("expenses"), true);
    // On without a setSub call, because the entry and the main switch both read ison39.
    EXPECT_TRUE(form.subValue(QStringLiteral("expenses"), QStringLiteral("add")));
    form.setSub(QStringLiteral("expenses"), QStringLiteral("add"), false);
    EXPECT_FALSE(form.mainValue(QStringLiteral("expenses")));

    // Keys outside the tables read off and change nothing.
    form.setMain(QStringLiteral("nothing"), true);
    form.setSub(QStringLiteral("sales"), QStringLiteral("nothing"), true);
    EXPECT_FALSE(form.mainValue(QStringLiteral("nothing")));
    EXPECT_FALSE(form.subValue(QStringLiteral("sales"), QStringLiteral("nothing")));
    // values() holds one bool per saved column, in savedColumns order. Inventory and expenses were
    // switched off again and the unknown keys left no trace, so index 0 alone stays on.
    QList<bool> expected(account::savedColumns().size(), false);
    expected[0] = true; // ison, the sales main switch
    EXPECT_EQ(form.values(), expected);
}

TEST_F(PermissionFormTest, LoadShowsTheStoredRowAndSaveKeepsWhatWasNotTouched)
{
    // ison42 is on while its category's main switch, ison41, is off. The main switch limits edits,
    // not loading: backup still reads on below, and saving keeps it.
    const qint64 id = support::addUser(QStringLiteral("n"), QStringLiteral("u"), QStringLiteral("p"), 0,
                                        {"ison", "ison7", "ison42", "ison47"});
    support::query(QStringLiteral("UPDATE salhyat SET ison20 = 5 WHERE id_aml = ?"), {id});
    account::PermissionForm form = loaded(id);
    EXPECT_TRUE(form.subValue(QStringLiteral("sales"), QStringLiteral("cancel")));
    EXPECT_TRUE(form.subValue(QStringLiteral("settings"), QStringLiteral("backup")));
    EXPECT_TRUE(form.mainValue(QStringLiteral("cashier"))); // any value but 0 is on
    ASSERT_TRUE(form.save(m_db, id).ok());
    const Row row = support::query(QStringLiteral("SELECT * FROM salhyat WHERE id_aml = ?"), {id}).value(0);
    EXPECT_EQ(row.integer("ison7"), 1);
    // The stored 5 comes back as 1, because the form keeps a bool and saves 0 or 1.
    EXPECT_EQ(row.integer("ison20"), 1);
    EXPECT_EQ(row.integer("ison42"), 1);
    EXPECT_EQ(row.integer("ison47"), 1); // never shown, never written
}

TEST_F(PermissionFormTest, UserWithoutRowGetsOneAndADeletedUserCannotBeSaved)
{
    const qint64 id = support::addUser(QStringLiteral("n"), QStringLiteral("u"), QStringLiteral("p"), 0, {},
                                        support::PermissionRow::Missing);
    // A missing row is not a load error; it gives a form with everything off.
    account::PermissionForm form = loaded(id);
    EXPECT_EQ(form.values(), QList<bool>(account::savedColumns().size(), false));
    form.setMain(QStringLiteral("customers"), true);
    ASSERT_TRUE(form.save(m_db, id).ok());
    account::getsalhyatuser(m_db, id);
    EXPECT_EQ(flagsOn(), QStringList{QStringLiteral("ison26")});

    // Only the artists record is deleted here. The save must notice that the user is gone and
    // report it by key, even though the same form saved without error before.
    support::query(QStringLiteral("DELETE FROM artists WHERE id = ?"), {id});
    const Status saved = form.save(m_db, id);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.failure().key, QStringLiteral("userMissing"));

    // Unlike a missing row, a missing table must fail the load and not pass for a user without
    // permissions. This comes last because the steps above need the table.
    ASSERT_TRUE(m_db.executeScript(QStringLiteral("DROP TABLE salhyat")).ok());
    EXPECT_FALSE(account::PermissionForm::load(m_db, id).ok());
}

} // namespace
