// The settings page's values on a real data file: each switch key and the
// column it holds, the columns the page has no control for, stored values
// other than 0 and 1, the defaults a save writes, and the start page kept
// even when the rows are missing.
#include "base/prefs.h"
#include "data/sqldb.h"
#include "data/startup/repairs.h"
#include "data/startup/seeds.h"
#include "domain/settings/settingsform.h"
#include "support/datafile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Loads, changes and saves settings::SettingsForm on a real data file and compares the raw columns
// of iadadat and notif with what the form shows. keyColumns is the independent list of which key
// belongs to which column, storedSwitches reads the columns past the form, and allOff gives each
// round a known start. The start page goes through prefs instead of the two tables, so it is
// checked separately. The last test covers turning an image file into text and needs no data file.
struct KeyColumn {
    const char* key;
    const char* table;
    const char* column;
};

// Written out by hand from the page's switch table.
const KeyColumn keyColumns[] = {
    {"ison", "iadadat", "ison"},       {"ison2", "iadadat", "ison2"},     {"ison3", "iadadat", "ison3"},
    {"ison4", "iadadat", "ison4"},     {"ison5", "iadadat", "ison5"},     {"ison6", "iadadat", "ison6"},
    {"ison7", "iadadat", "ison7"},     {"ison8", "iadadat", "ison8"},     {"ison9", "iadadat", "ison9"},
    {"ison11", "iadadat", "ison11"},   {"ison12", "iadadat", "ison12"},   {"ison13", "iadadat", "ison13"},
    {"ison14", "iadadat", "ison14"},   {"ison15", "iadadat", "ison15"},   {"ison17", "iadadat", "ison17"},
    {"ison19", "iadadat", "ison19"},   {"ison21", "notif", "isnotif1"},   {"ison22", "notif", "isnotif2"},
    {"ison23", "notif", "isnotif3"},   {"ison24", "iadadat", "ison24"},   {"ison25", "iadadat", "ison32"},
    {"ison26", "iadadat", "ison26"},   {"ison33", "iadadat", "ison33"},   {"ison34", "iadadat", "ison34"},
    {"ison35", "iadadat", "ison35"},
};

// Every switch column of both rows, as stored.
QMap<QString, qint64> storedSwitches()
{
    // The iadadat columns are found by their prefix, so ones without a key are included. The
    // "table.column" names have the same shape as the target built in the switch test.
    QMap<QString, qint64> stored;
    const Row shop = support::query(QStringLiteral("SELECT * FROM iadadat WHERE mas_id = 1")).value(0);
    for (const QString& c : shop.names())
        if (c.startsWith(QLatin1String("ison")))
            stored.insert(QStringLiteral("iadadat.") + c, shop.integer(c));
    const Row alerts = support::query(QStringLiteral("SELECT * FROM notif WHERE id = 1")).value(0);
    for (const QString& c : {QStringLiteral("isnotif1"), QStringLiteral("isnotif2"), QStringLiteral("isnotif3")})
        stored.insert(QStringLiteral("notif.") + c, alerts.integer(c));
    return stored;
}

class SettingsFormTest : public ::testing::Test {
protected:
    // The columns are added before ss and noti run, and the tests then rely on the shop row with
    // mas_id 1 and the alert row with id 1.
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        ASSERT_TRUE(startup::addColumnIfNotExists(m_db).ok());
        ASSERT_TRUE(startup::addColumnIfNotExists2(m_db).ok());
        // The save test expects this same text in signator afterwards, which shows that a save
        // leaves that column alone.
        ASSERT_TRUE(startup::ss(m_db, QStringLiteral("iVBORw0KGgo=")).ok());
        ASSERT_TRUE(startup::noti(m_db).ok());
        // prefs is reached without the database, so a new data file does not clear a page number
        // saved by an earlier test.
        prefs::remove(QStringLiteral("initalpage"));
    }
    // Connections are closed before m_dir is destroyed and removes its files, because some
    // platforms refuse to delete an open file.
    void TearDown() override { SqlDb::closeAll(); }

    settings::SettingsForm loaded()
    {
        auto form = settings::SettingsForm::load(m_db);
        EXPECT_TRUE(form.ok());
        // ASSERT macros return without a value and cannot be used here, so a failed load is
        // recorded above and the caller goes on with a default form.
        return form.ok() ? form.value() : settings::SettingsForm();
    }

    // Every switch of the page off.
    void allOff()
    {
        // The column names come from the file, not from keyColumns, so columns without a control
        // are zeroed too.
        QStringList sets;
        for (const QString& c : m_db.columnsOf(QStringLiteral("iadadat")).value())
            if (c.startsWith(QLatin1String("ison")))
                sets << c + QStringLiteral(" = 0");
        support::query(QStringLiteral("UPDATE iadadat SET ") + sets.join(QStringLiteral(", ")));
        support::query(QStringLiteral("UPDATE notif SET isnotif1 = 0, isnotif2 = 0, isnotif3 = 0"));
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(SettingsFormTest, EachSwitchKeyHoldsItsOwnColumnBothWays)
{
    // A key added to or dropped from the page must change keyColumns as well, otherwise the loop
    // below would miss it.
    ASSERT_EQ(settings::switchKeys().size(), int(std::size(keyColumns)));
    for (const KeyColumn& k : keyColumns) {
        SCOPED_TRACE(k.key);
        allOff();
        // The columns the page has no control for, on in the file.
        support::query(QStringLiteral("UPDATE iadadat SET ison16 = 1, ison18 = 1, ison20 = 1, ison21 = 1"));
        // Key and column names can differ: ison25 is held in iadadat.ison32, and ison21 in
        // notif.isnotif1.
        const QString target = QString::fromLatin1(k.table) + QLatin1Char('.') + QString::fromLatin1(k.column);

        settings::SettingsForm form = loaded();
        form.setSwitch(QString::fromLatin1(k.key), true);
        ASSERT_TRUE(form.save(m_db, 0).ok());
        const QMap<QString, qint64> stored = storedSwitches();
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            // iadadat.ison21 belongs here although a key ison21 exists, since that key is stored
            // in notif. These four were set to 1 before the load and must survive the save.
            const bool untouched = it.key() == QLatin1String("iadadat.ison16") || it.key() == QLatin1String("iadadat.ison18")
                                   || it.key() == QLatin1String("iadadat.ison20") || it.key() == QLatin1String("iadadat.ison21");
            // The conditional covers the whole comparison: 1 is expected for the target and the
            // four untouched columns, 0 for the rest. For key ison25 that means iadadat.ison32 and
            // those four.
            EXPECT_EQ(it.value(), it.key() == target || untouched ? 1 : 0) << it.key().toStdString();
        }

        // And back: the column stored on shows as that key, and only it.
        support::query(QStringLiteral("UPDATE iadadat SET ison21 = 0"));
        // ison16, ison18 and ison20 are still 1 in the file, so this also shows that they switch
        // no key on.
        const settings::SettingsForm back = loaded();
        for (const settings::SwitchKey& other : settings::switchKeys())
            EXPECT_EQ(back.switchOn(other.key), other.key == QLatin1String(k.key)) << other.key.toStdString();
    }
}

TEST_F(SettingsFormTest, StoredValuesOtherThanOneShowOffAndSaveAsZero)
{
    // Just an exact 1 counts as on. ison16 and ison18 have no control, yet a save brings them to 0
    // or 1 too: the 2 becomes 0 and the 1 stays.
    support::query(QStringLiteral("UPDATE iadadat SET ison7 = 2, ison32 = -1, ison16 = 2, ison18 = 1"));
    support::query(QStringLiteral("UPDATE notif SET isnotif2 = 3"));
    settings::SettingsForm form = loaded();
    EXPECT_FALSE(form.switchOn(QStringLiteral("ison7")));
    EXPECT_FALSE(form.switchOn(QStringLiteral("ison25")));
    EXPECT_FALSE(form.switchOn(QStringLiteral("ison22")));
    ASSERT_TRUE(form.save(m_db, 0).ok());
    const QMap<QString, qint64> stored = storedSwitches();
    EXPECT_EQ(stored.value(QStringLiteral("iadadat.ison7")), 0);
    EXPECT_EQ(stored.value(QStringLiteral("iadadat.ison32")), 0);
    EXPECT_EQ(stored.value(QStringLiteral("iadadat.ison16")), 0);
    EXPECT_EQ(stored.value(QStringLiteral("iadadat.ison18")), 1);
    EXPECT_EQ(stored.value(QStringLiteral("notif.isnotif2")), 0);
}

TEST_F(SettingsFormTest, SaveWritesTheDefaultsOfEmptyColumnsAndTheFieldsAsTyped)
{
    settings::SettingsForm form = loaded();
    // The column is still null in the file; the form fills in the default on load, and the save
    // then writes it.
    EXPECT_EQ(form.values.blad, QStringLiteral("Algeria"));
    EXPECT_EQ(form.values.sizelogo, QStringLiteral("صغير"));
    // The leading zeros would be lost if the value passed through a number.
    form.values.nd = QStringLiteral("00123");
    form.values.store_image = std::nullopt; // the logo removed
    ASSERT_TRUE(form.save(m_db, 4).ok());
    const Row row = support::query(QStringLiteral("SELECT blad, sizelogo, nd, store_image, signator FROM iadadat")).value(0);
    EXPECT_EQ(row.text("blad"), QStringLiteral("Algeria"));
    EXPECT_EQ(row.text("sizelogo"), QStringLiteral("صغير"));
    EXPECT_EQ(row.text("nd"), QStringLiteral("00123"));
    // A removed logo is stored as null, not as empty text.
    EXPECT_TRUE(row.isNull("store_image"));
    EXPECT_EQ(row.text("signator"), QStringLiteral("iVBORw0KGgo="));
    EXPECT_EQ(prefs::integerOr(QStringLiteral("initalpage"), -1), 4);
}

TEST_F(SettingsFormTest, StartPageStaysWhenTheRowsCannotBeWritten)
{
    settings::SettingsForm form = loaded();
    // The form was loaded while both rows existed, so it is the save that meets the missing row.
    support::query(QStringLiteral("DELETE FROM notif"));
    const Status saved = form.save(m_db, 2);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.failure().key, QStringLiteral("settingsMissing"));
    // The -1 stands for a missing entry, so reading 2 proves the page was stored although the save
    // failed.
    EXPECT_EQ(prefs::integerOr(QStringLiteral("initalpage"), -1), 2);
    // Neither row changed: the shop row is not written without the alerts.
    EXPECT_TRUE(support::query(QStringLiteral("SELECT blad FROM iadadat")).value(0).isNull("blad"));

    support::query(QStringLiteral("DELETE FROM iadadat"));
    // Without the shop row, load reports a failure instead of handing out a form of defaults.
    EXPECT_FALSE(settings::SettingsForm::load(m_db).ok());
}

TEST(SettingsImageTest, FileBytesBecomeBase64AndNothingElseDoes)
{
    QTemporaryDir dir;
    const QString full = dir.filePath(QStringLiteral("logo.png"));
    const QString empty = dir.filePath(QStringLiteral("empty.png"));
    QFile f(full);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is opened without text mode, so the line ends stay as they are. Eight bytes make
    // two groups of three and one of two, hence twelve characters ending in a single "=".
    f.write(QByteArray("\x89PNG\r\n\x1a\n", 8));
    f.close();
    QFile e(empty);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.close();
    EXPECT_EQ(settings::convertImageToString(full), QStringLiteral("iVBORw0KGgo="));
    // An empty file counts as no image, the same as a missing file or an empty path, and gives no
    // empty string that could be stored as a logo.
    EXPECT_FALSE(settings::convertImageToString(empty));
    EXPECT_FALSE(settings::convertImageToString(dir.filePath(QStringLiteral("missing.png"))));
    EXPECT_FALSE(settings::convertImageToString(QString()));
}

} // namespace
