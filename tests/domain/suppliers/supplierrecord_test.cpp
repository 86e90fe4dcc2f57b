// The supplier register as the add form and the edit dialog write it, on a
// real data file.
#include "data/sqldb.h"
#include "domain/suppliers/supplierrecord.h"
#include "support/datafile.h"
#include "support/qtprinters.h"
#include "support/supplierrows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using suppliers::NameProblem;
using suppliers::SupplierFields;

// Writes suppliers through addSupplier and editSupplier, then looks at the resulting resc row
// either as raw column text through stored() or as form fields through supplierFields. The fixture
// opens a new data file before a test and calls closeAll after it, so no row carries over. A name
// is judged twice, by nameProblem alone and again inside the add, and the two verdicts must agree.
// A refused name, or a supplier missing on read, is a successful result whose value says so, while
// a failed statement is a result that is not ok.
SupplierFields named(const QString& name)
{
    SupplierFields f;
    f.name = name;
    return f;
}

class SupplierRecordTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so m_dir is a new directory here. m_db
    // already exists at this point but is first used in the test body, after the file has been
    // made.
    void SetUp() override { support::freshDataFile(m_dir); }
    // Runs before the fixture's members are destroyed, so closeAll comes before m_dir removes the
    // directory with the data file in it.
    void TearDown() override { SqlDb::closeAll(); }

    // The stored row, every column as text with its storage class.
    static QString stored(qint64 id)
    {
        // quote() keeps a real recognisable: a balance of zero shows as 0.0, where an integer zero
        // would show as 0. The joined typeof() values read texttexttexttext when the four
        // identifiers are stored as text, so an identifier turned into a number shows up even if
        // its digits look right.
        const Rows rows = support::query(
            QStringLiteral("SELECT resc_name, resc_address, resc_number, resc_nmmf, resc_nmai, resc_nmnis, resc_nmrc, "
                           "quote(rasrec), quote(resdmm), typeof(resc_nmmf) || typeof(resc_nmai) || typeof(resc_nmnis) || "
                           "typeof(resc_nmrc) AS kinds FROM resc WHERE resc_num = ?"),
            {id});
        if (rows.isEmpty())
            return QStringLiteral("none");
        QStringList cells;
        // NULL becomes the word null and an empty string an empty cell, so the expected strings
        // can tell the two apart.
        for (const QVariant& v : rows.first().values())
            cells << (v.isNull() ? QStringLiteral("null") : v.toString());
        return cells.join(QLatin1Char('|'));
    }

    QTemporaryDir m_dir;
    SqlDb m_db;
};

TEST_F(SupplierRecordTest, AddRefusesShortAndExistingNamesAndStoresTheRest)
{
    support::addSupplier(QStringLiteral("مؤسسة النور"));
    support::addSupplier(QStringLiteral("Alpha"));
    struct Case {
        const char* name;
        NameProblem problem;
    };
    // Accepted names stay in the table for the cases after them, so an accepted name must not be
    // listed twice. The two bytes of the single Arabic letter still count as one character, and AB
    // shows that two characters are enough. Blanks are ignored when the length is judged but kept
    // when names are compared.
    const Case cases[] = {
        {"", NameProblem::TooShort},
        {"A", NameProblem::TooShort},
        {"م", NameProblem::TooShort},
        {"مؤسسة النور", NameProblem::Exists},
        {"Alpha", NameProblem::Exists},
        {"مؤسسة النورس", NameProblem::None}, // a letter added
        {"alpha", NameProblem::None},        // another letter case
        {"Alpha ", NameProblem::None},       // a trailing blank counts
        {"AB", NameProblem::None},
        {"   ", NameProblem::TooShort}, // blanks only are no name
        {" \t ", NameProblem::TooShort},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(name.toStdString());
        auto problem = suppliers::nameProblem(m_db, name);
        ASSERT_TRUE(problem.ok());
        EXPECT_EQ(problem.value(), c.problem);

        const qint64 before = support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM resc"));
        // A refusal is not a failure: the result is ok, refused holds the reason and supplierId
        // stays 0.
        auto added = suppliers::addSupplier(m_db, named(name));
        ASSERT_TRUE(added.ok());
        EXPECT_EQ(added.value().refused, c.problem);
        const qint64 after = support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM resc"));
        if (c.problem == NameProblem::None) {
            EXPECT_EQ(after, before + 1);
            // Seven bars follow the name because the six other text columns are empty strings, not
            // NULL. The name is stored as typed, including the trailing blank of "Alpha ".
            EXPECT_EQ(stored(added.value().supplierId), name + QStringLiteral("|||||||0.0|0.0|texttexttexttext"));
        } else {
            EXPECT_EQ(after, before);
            EXPECT_EQ(added.value().supplierId, 0);
        }
    }
}

TEST_F(SupplierRecordTest, IdentifiersAreStoredAndReadBackAsTyped)
{
    // The leading zeros, the slash and the blanks would be lost or refused if an identifier passed
    // through a number on its way to the table or back.
    const SupplierFields typed{QStringLiteral("Beta"),       QStringLiteral("وهران"),   QStringLiteral("0550 12 34"),
                               QStringLiteral("000123"),     QStringLiteral("AI-77/b"), QStringLiteral("16/00-0012345 B 19"),
                               QStringLiteral("0987654321")};
    auto added = suppliers::addSupplier(m_db, typed);
    ASSERT_TRUE(added.ok());
    // RC goes to resc_nmnis and NIS to resc_nmrc, as the register has them.
    EXPECT_EQ(stored(added.value().supplierId),
              QStringLiteral("Beta|وهران|0550 12 34|000123|AI-77/b|16/00-0012345 B 19|0987654321|0.0|0.0|"
                             "texttexttexttext"));
    auto back = suppliers::supplierFields(m_db, added.value().supplierId);
    ASSERT_TRUE(back.ok() && back.value().has_value());
    EXPECT_EQ(*back.value(), typed);
}

TEST_F(SupplierRecordTest, EditWritesTheFieldsAsTheyStandAndKeepsTheBalance)
{
    // The balance of -12.5 is not among the form's fields, so it must come out of both edits
    // unchanged.
    const qint64 a = support::addSupplier(QStringLiteral("Alpha"), -12.5);
    support::addSupplier(QStringLiteral("Beta"));
    // Another supplier's name and an empty name are both accepted.
    for (const QString& name : {QStringLiteral("Beta"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        // The null QString given for the third field has to arrive as an empty string: the
        // expected row has nothing between the bars, where NULL would show as null.
        const SupplierFields f{name, QStringLiteral("adr"), QString(), QStringLiteral("1"), QStringLiteral("2"),
                               QStringLiteral("3"), QStringLiteral("4")};
        ASSERT_TRUE(suppliers::editSupplier(m_db, a, f).ok());
        EXPECT_EQ(stored(a), name + QStringLiteral("|adr||1|2|3|4|-12.5|0.0|texttexttexttext"));
    }

    // No supplier has number 99. Editing it is a failure with a key, while reading it succeeds
    // with an empty optional.
    const Status gone = suppliers::editSupplier(m_db, 99, named(QStringLiteral("X")));
    ASSERT_FALSE(gone.ok());
    EXPECT_EQ(gone.failure().key, QStringLiteral("supplierDeletedElsewhere"));
    auto none = suppliers::supplierFields(m_db, 99);
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.value().has_value());
}

TEST_F(SupplierRecordTest, MissingValuesAndOldNumericIdentifiersOpenAsText)
{
    // A row the purchase screen made (name only), and one of an older file
    // whose identifier columns were declared INTEGER and kept whole numbers.
    ASSERT_TRUE(m_db.execute(QStringLiteral("DROP TABLE resc")).ok());
    // INTEGER affinity converts what it can on insert: '0123' becomes 123 and 45 stays whole, but
    // 6.5 remains a real and 'x' remains text. One row therefore gives the reader three storage
    // classes.
    ASSERT_TRUE(m_db.execute(QStringLiteral("CREATE TABLE resc (resc_num INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                                            "resc_name TEXT NOT NULL, resc_address TEXT, resc_number TEXT, "
                                            "resc_nmnis INTEGER, resc_nmai INTEGER, resc_nmrc INTEGER, rasrec REAL, "
                                            "resdmm REAL, resc_nmmf INTEGER)"))
                    .ok());
    ASSERT_TRUE(m_db.execute(QStringLiteral("INSERT INTO resc (resc_num, resc_name) VALUES (1, 'Quick')")).ok());
    ASSERT_TRUE(m_db.execute(QStringLiteral("INSERT INTO resc (resc_num, resc_name, resc_nmmf, resc_nmai, resc_nmnis, "
                                            "resc_nmrc) VALUES (2, 'Old', '0123', 45, 6.5, 'x')"))
                    .ok());
    auto quick = suppliers::supplierFields(m_db, 1);
    ASSERT_TRUE(quick.ok() && quick.value().has_value());
    // The columns left NULL must read as empty fields. Qt treats a null and an empty QString as
    // equal, so either passes.
    EXPECT_EQ(*quick.value(), named(QStringLiteral("Quick")));
    auto old = suppliers::supplierFields(m_db, 2);
    ASSERT_TRUE(old.ok() && old.value().has_value());
    // The zero of '0123' was already lost when the row was inserted, so 123 is the right reading.
    // 6.5 is in the resc_nmnis position and x in the resc_nmrc position.
    EXPECT_EQ(*old.value(), (SupplierFields{QStringLiteral("Old"), {}, {}, QStringLiteral("123"), QStringLiteral("45"),
                                            QStringLiteral("6.5"), QStringLiteral("x")}));
}

TEST_F(SupplierRecordTest, AFailedReadIsAFailureNotAFreeName)
{
    // Without the table the lookup itself fails. Reporting NameProblem::None here would let a name
    // through that was not compared with anything.
    ASSERT_TRUE(m_db.execute(QStringLiteral("DROP TABLE resc")).ok());
    EXPECT_FALSE(suppliers::nameProblem(m_db, QStringLiteral("Alpha")).ok());
    EXPECT_FALSE(suppliers::addSupplier(m_db, named(QStringLiteral("Alpha"))).ok());
}

} // namespace
