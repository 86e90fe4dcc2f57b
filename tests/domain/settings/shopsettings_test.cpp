// The shop settings row and the alert row on a real data file: defaults of
// a new row, a full round trip through a reopened file, tax identifiers with
// leading zeros, and a save that lands in both rows or in neither.
#include "domain/settings/shopsettings.h"

#include "data/schema.h"
#include "data/sqldb.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs settings::load and settings::save against a data file that is created anew for each test.
// SetUp() fills the iadadat and notif rows, a test changes them by SQL or through save, and
// loaded() reads both back as one ShopSettings. Load fails when either row is missing, so
// seedRows() has to run before loaded(). TearDown() closes the connections while m_dir still
// exists, because the fixture's members are destroyed after it.
class ShopSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The path is kept because reopen() has to bind the same file again. A fatal failure
        // inside seedRows() makes gtest skip the test body.
        m_path = support::freshDataFile(m_dir);
        seedRows();
    }
    void TearDown() override { SqlDb::closeAll(); }

    // The rows and the column that every start makes sure of.
    void seedRows()
    {
        // SQLite refuses ADD COLUMN for a column that exists, so the check comes first. The tax
        // identifier test calls this again after rebuilding the table from its definition. SQLite
        // also needs the non-null default here, because the column is NOT NULL.
        if (!m_db.hasColumn(QStringLiteral("iadadat"), QStringLiteral("ison26"))) {
            ASSERT_TRUE(
                m_db.execute(QStringLiteral("ALTER TABLE iadadat ADD COLUMN ison26 INTEGER NOT NULL DEFAULT 0")).ok());
        }
        // Columns not named here take what the table declares, which is what
        // NewRowHasTheDeclaredDefaults reads. The row gets mas_id 1, the value used by the later
        // UPDATE.
        ASSERT_TRUE(m_db.insertData(QStringLiteral("INSERT INTO iadadat (numpart, mas_id, omla, Storename, omlapart, "
                                                   "store_image, signator) VALUES (2, 1, ?, ?, ?, ?, ?)"),
                                    {QStringLiteral("دينار"), QStringLiteral("BelvoqPOS"), QStringLiteral("سنتيم"),
                                     QStringLiteral("iVBORw0KGgo="), QStringLiteral("iVBORw0KGgo=")})
                        .ok());
        ASSERT_TRUE(
            m_db.insertData(QStringLiteral("INSERT INTO notif (id, isnotif1, isnotif2, isnotif3) VALUES (1, 0, 0, 0)"))
                .ok());
    }

    settings::ShopSettings loaded()
    {
        // EXPECT is used because the ASSERT macros need a function returning void. After a failed
        // load the caller gets a default ShopSettings, so value() is not read from a failure and
        // the test goes on with that failure recorded.
        auto s = settings::load(m_db);
        EXPECT_TRUE(s.ok()) << (s.ok() ? "" : s.failure().detail.toStdString());
        return s.ok() ? s.value() : settings::ShopSettings();
    }

    void reopen()
    {
        // Closing comes before binding, so the next query opens the file again and sees what was
        // written to it, not what an open connection still holds.
        SqlDb::closeAll();
        SqlDb::bindPath(m_path);
    }

    QTemporaryDir m_dir;
    QString m_path;
    SqlDb m_db;
};

TEST_F(ShopSettingsTest, NewRowHasTheDeclaredDefaults)
{
    const settings::ShopSettings s = loaded();
    EXPECT_EQ(s.numpart, 2);
    EXPECT_EQ(s.omla, QStringLiteral("دينار"));
    EXPECT_EQ(s.omlapart, QStringLiteral("سنتيم"));
    EXPECT_EQ(s.Storename, QStringLiteral("BelvoqPOS"));
    // The insert names none of these three columns. Their missing values must arrive as empty
    // optionals, not as empty texts.
    EXPECT_FALSE(s.blad.has_value());
    EXPECT_FALSE(s.sizelogo.has_value());
    EXPECT_FALSE(s.nd.has_value());
    EXPECT_FALSE(s.isnotif1 || s.isnotif2 || s.isnotif3);

    // The switch table in code agrees with the file: every column present,
    // each holding its default, and exactly these on.
    QStringList on;
    // The stored number is compared, not just on or off, so a default that differs between the
    // table and switchColumns() shows up under the column's name.
    for (const settings::SwitchColumn& c : settings::switchColumns()) {
        SCOPED_TRACE(c.column.toStdString());
        ASSERT_TRUE(s.switches.contains(c.column));
        EXPECT_EQ(s.switches.value(c.column), c.defaultValue);
        if (s.isOn(c.column))
            on << c.column;
    }
    // The list was filled in the order of switchColumns(), so this comparison depends on that
    // order as well as on the names.
    EXPECT_EQ(on, QStringList({QStringLiteral("ison3"), QStringLiteral("ison5"), QStringLiteral("ison11"),
                               QStringLiteral("ison12"), QStringLiteral("ison14"), QStringLiteral("ison15"),
                               QStringLiteral("ison17")}));
    EXPECT_EQ(s.currencyUnit().unit, QStringLiteral("دينار"));
    EXPECT_EQ(s.currencySubunit().unit, QStringLiteral("سنتيم"));
}

TEST_F(ShopSettingsTest, EveryColumnSurvivesASaveAndAReopenedFile)
{
    // Written by SQL, past the save: ison21 gets a value the save must leave alone, and ison7 gets
    // a number other than 0 and 1.
    ASSERT_TRUE(m_db.updateData(QStringLiteral("UPDATE iadadat SET ison21 = 1, ison7 = 2 WHERE mas_id = 1")).ok());

    settings::ShopSettings s = loaded();
    EXPECT_FALSE(s.isOn(QStringLiteral("ison7"))); // 2 is not on
    s.blad = QStringLiteral("Algeria");
    s.omla = QStringLiteral("ريال");
    s.omlapart = QStringLiteral("هللة");
    s.numpart = 3;
    s.Storename = QStringLiteral("متجر النور");
    s.address = QStringLiteral("شارع 1");
    s.phone = QStringLiteral("0550 12 34 56");
    s.nd = QStringLiteral("000123456789");
    s.nst = QStringLiteral("16/00-1234567B09");
    // An empty text is saved here and no value at all for store_image below; both are checked
    // after the file is reopened.
    s.nai = QStringLiteral("");
    s.ntihsa = QStringLiteral("0987");
    s.store_image = std::nullopt; // the logo was removed
    s.signator = QStringLiteral("R0lGODlh");
    s.sizelogo = QStringLiteral("صغير");
    // Every other saved switch flipped; ison21 is not the save's to change.
    QMap<QString, bool> expected;
    // Alternate switches change: the first saved one is inverted, the second keeps its state, the
    // third is inverted. A save that wrote a value into the neighbouring column would therefore be
    // noticed.
    bool flip = true;
    for (const settings::SwitchColumn& c : settings::switchColumns()) {
        if (!c.saved)
            continue;
        const bool on = flip ? !s.isOn(c.column) : s.isOn(c.column);
        s.setOn(c.column, on);
        expected.insert(c.column, on);
        flip = !flip;
    }
    // The object now says off while the file says 1. The check for 1 after reopening passes only
    // if save leaves this column out.
    s.setOn(QStringLiteral("ison21"), false);
    s.isnotif1 = true;
    s.isnotif3 = true;
    ASSERT_TRUE(settings::save(m_db, s).ok());

    reopen();
    const settings::ShopSettings back = loaded();
    EXPECT_EQ(back.blad, QStringLiteral("Algeria"));
    EXPECT_EQ(back.omla, QStringLiteral("ريال"));
    EXPECT_EQ(back.omlapart, QStringLiteral("هللة"));
    EXPECT_EQ(back.numpart, 3);
    EXPECT_EQ(back.Storename, QStringLiteral("متجر النور"));
    EXPECT_EQ(back.address, QStringLiteral("شارع 1"));
    EXPECT_EQ(back.phone, QStringLiteral("0550 12 34 56"));
    EXPECT_EQ(back.nd, QStringLiteral("000123456789"));
    EXPECT_EQ(back.nst, QStringLiteral("16/00-1234567B09"));
    EXPECT_EQ(back.nai, QStringLiteral(""));
    EXPECT_EQ(back.ntihsa, QStringLiteral("0987"));
    EXPECT_FALSE(back.store_image.has_value());
    // Reads the column itself, since the empty optional alone does not show that NULL was stored.
    EXPECT_TRUE(support::query(QStringLiteral("SELECT store_image FROM iadadat")).first().isNull("store_image"));
    EXPECT_EQ(back.signator, QStringLiteral("R0lGODlh"));
    EXPECT_EQ(back.sizelogo, QStringLiteral("صغير"));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // A saved switch must be stored as exactly 1 or 0.
        EXPECT_EQ(back.switches.value(it.key()), it.value() ? 1 : 0);
    }
    EXPECT_EQ(back.switches.value(QStringLiteral("ison21")), 1);
    EXPECT_TRUE(back.isnotif1);
    EXPECT_FALSE(back.isnotif2);
    EXPECT_TRUE(back.isnotif3);
}

TEST_F(ShopSettingsTest, TaxIdentifiersOfOlderFilesReadAsTheirDigits)
{
    // A file made before the identifiers were kept as text declares them
    // INTEGER: digits lose their leading zeros there, other text stays.
    QString create = schema::tableDefinitionIfNotExists(QStringLiteral("iadadat"));
    // The pattern includes the two leading blanks and the trailing comma, so it matches a whole
    // column line and not a name that merely ends in nd.
    for (const char* c : {"nd", "nst", "nai", "ntihsa"})
        create.replace(QStringLiteral("  %1 TEXT,").arg(QLatin1String(c)), QStringLiteral("  %1 INTEGER,").arg(QLatin1String(c)));
    // QString::replace changes nothing when the pattern is absent. Without this check a new layout
    // of the definition would leave TEXT columns and the test would examine the wrong table.
    ASSERT_TRUE(create.contains(QStringLiteral("nd INTEGER")));
    // SQLite cannot change the declared type of an existing column, so the table is dropped and
    // created again. The notif row goes too, because seedRows() inserts both rows.
    ASSERT_TRUE(m_db.execute(QStringLiteral("DROP TABLE iadadat")).ok());
    ASSERT_TRUE(m_db.execute(create).ok());
    ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM notif")).ok());
    seedRows();

    settings::ShopSettings s = loaded();
    // With INTEGER affinity SQLite turns 00123 into the number 123, while 12-3 and A77 are not
    // numbers and stay text. 456 becomes a number as well and must read back as the same digits.
    s.nd = QStringLiteral("00123");
    s.nst = QStringLiteral("12-3");
    s.nai = QStringLiteral("A77");
    s.ntihsa = QStringLiteral("456");
    ASSERT_TRUE(settings::save(m_db, s).ok());

    const settings::ShopSettings back = loaded();
    EXPECT_EQ(back.nd, QStringLiteral("123"));
    EXPECT_EQ(back.nst, QStringLiteral("12-3"));
    EXPECT_EQ(back.nai, QStringLiteral("A77"));
    EXPECT_EQ(back.ntihsa, QStringLiteral("456"));
}

TEST_F(ShopSettingsTest, ASaveLandsInBothRowsOrInNeither)
{
    settings::ShopSettings s = loaded();
    s.Storename = QStringLiteral("اسم جديد");
    s.isnotif2 = true;

    // With the notif row gone the alert part has nothing to update, so the save must fail and the
    // new Storename must not stay in iadadat.
    ASSERT_TRUE(m_db.deleteData(QStringLiteral("DELETE FROM notif")).ok());
    EXPECT_FALSE(settings::save(m_db, s).ok());
    EXPECT_EQ(support::query(QStringLiteral("SELECT Storename FROM iadadat")).first().text("Storename"),
              QStringLiteral("BelvoqPOS"));
    EXPECT_FALSE(settings::load(m_db).ok());

    // The alert row is put back so that the second half has just the settings row missing.
    ASSERT_TRUE(
        m_db.insertData(QStringLiteral("INSERT INTO notif (id, isnotif1, isnotif2, isnotif3) VALUES (1, 0, 0, 0)")).ok());
    ASSERT_TRUE(m_db.deleteData(QStringLiteral("DELETE FROM iadadat")).ok());
    EXPECT_FALSE(settings::save(m_db, s).ok());
    // The reverse case: s asks for isnotif2 on, yet the alert row must keep its 0 when the
    // settings row cannot be saved.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT isnotif2 FROM notif")), 0);
    EXPECT_FALSE(settings::load(m_db).ok());
}

} // namespace
