// The client record as the add and edit forms write it, on a real data file:
// the name test, the credit limit and payment term checks, the columns each
// field reaches (with the affinity of the columns), and what an edit leaves.
#include "data/sqldb.h"
#include "domain/clients/clientrecord.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using clients::ClientFields;
using clients::NameProblem;

// Tests save through the client functions and then compare the raw columns with stored(), so a
// value that lands in the wrong column or with the wrong type is caught even if the reading code
// would hide it.
class ClientRecordTest : public ::testing::Test {
protected:
    void SetUp() override { support::freshDataFile(m_dir); }
    void TearDown() override { SqlDb::closeAll(); }

    // Inserts the client through the test builder and not through addClient, so rows the form
    // would refuse, such as a second client of the same name, can be set up.
    qint64 client(const char* name)
    {
        return support::newClient({.name = QString::fromUtf8(name)});
    }

    // The stored values as SQLite quotes them, so that a number and a text
    // of the same digits differ: 123 and '00123'.
    static std::string stored(qint64 id, const char* columns)
    {
        // Builds quote(a) || '|' || quote(b) and so on. Since quote() turns NULL into the word
        // NULL, one empty column cannot blank the whole line. The column names are pasted into the
        // statement, so they must be literals of the test.
        QStringList quoted;
        for (const QString& c : QString::fromLatin1(columns).split(QLatin1Char(',')))
            quoted << QStringLiteral("quote(%1)").arg(c.trimmed());
        const Rows rows = support::query(
            QStringLiteral("SELECT %1 FROM amil WHERE amil_num = ?").arg(quoted.join(QStringLiteral(" || '|' || "))),
            {id});
        // A missing row gives the word gone, which no quoted value can equal, since texts come
        // back inside quotes.
        return rows.isEmpty() ? "gone" : rows.first().values().first().toString().toStdString();
    }

    static qint64 count() { return support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM amil")); }

    QTemporaryDir m_dir;
    SqlDb m_db;
};

// A form where only the name was typed. The other fields keep the defaults of ClientFields, which
// a case further down pins as empty texts and price mode 1.
ClientFields named(const char* name)
{
    ClientFields f;
    f.name = QString::fromUtf8(name);
    return f;
}

TEST_F(ClientRecordTest, AddChecksTheNameAndTheAmountsAndWritesNothingWhenRefused)
{
    // The only row in the table: its name serves the duplicate case, and the count must still be 1
    // after every refusal.
    client("Ali");
    // name, limit and term are the refusals expected for each field; a case must match all three,
    // so a check that flags too much fails as well.
    struct Case {
        const char* what;
        std::function<ClientFields()> fields;
        NameProblem name;
        bool limit;
        bool term;
    };
    // The fields are checked independently and reported together: the last case expects all three
    // refusals from one call. A number must be valid as a whole, so 30 j is refused and not read
    // as 30.
    const Case cases[] = {
        {"one character", [] { return named("A"); }, NameProblem::TooShort, false, false},
        {"nothing typed", [] { return ClientFields(); }, NameProblem::TooShort, false, false},
        {"another client's exact name", [] { return named("Ali"); }, NameProblem::Exists, false, false},
        {"letters", [] { auto f = named("Omar"); f.creditLimit = QStringLiteral("abc"); return f; },
         NameProblem::None, true, false},
        {"a negative limit", [] { auto f = named("Omar"); f.creditLimit = QStringLiteral("-5"); return f; },
         NameProblem::None, true, false},
        {"a term that is no number", [] { auto f = named("Omar"); f.paymentTerm = QStringLiteral("30 j"); return f; },
         NameProblem::None, false, true},
        {"every field wrong at once",
         [] { auto f = named("A"); f.creditLimit = QStringLiteral("x"); f.paymentTerm = QStringLiteral("."); return f; },
         NameProblem::TooShort, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto saved = clients::addClient(m_db, c.fields());
        // A refused form is still a successful call; the reasons are in refused and the client
        // number stays 0. A caller that tests ok() alone would take a refusal for a save.
        ASSERT_TRUE(saved.ok());
        EXPECT_EQ(saved.value().refused.name, c.name);
        EXPECT_EQ(saved.value().refused.creditLimit, c.limit);
        EXPECT_EQ(saved.value().refused.paymentTerm, c.term);
        EXPECT_EQ(saved.value().clientId, 0);
        EXPECT_EQ(count(), 1);
    }
}

TEST_F(ClientRecordTest, AddWritesEachFieldAsTypedIntoItsColumn)
{
    // Present so that ali and Ali with a trailing blank are shown to be free names beside it, and
    // are stored exactly as typed, not trimmed.
    client("Ali");
    struct Case {
        const char* what;
        std::function<ClientFields()> fields;
        const char* columns;
        const char* expected;
    };
    // Each expected text lists the quoted values in the order of columns, so '11' means a text, 42
    // an integer and 1500.0 a real.
    const Case cases[] = {
        {"other letter case", [] { return named("ali"); }, "amil_name", "'ali'"},
        {"a trailing blank", [] { return named("Ali "); }, "amil_name", "'Ali '"},
        {"two characters", [] { return named("Al"); }, "amil_name", "'Al'"},
        {"quotes and signs", [] { return named("O'Neil \"%_\""); }, "amil_name", "'O''Neil \"%_\"'"},
        {"an untouched form: empty texts, zero balance, sale price 1", [] { return named("Nadia"); },
         "amil_bc, amil_address, amil_number, amil_nmnis, amil_nmai, amil_nmrc, amil_nmmf, amil_sqf, amil_days, "
         "rasif, dmm, prix, lastprix",
         "''|''|''|''|''|''|''|''|''|0.0|0.0|1|1"},
        {"a chosen price mode", [] { auto f = named("Nadia"); f.prix = 4; return f; }, "prix", "4"},
        {"identifiers: RC, NIS, NIF, AI in their columns",
         [] {
             // The columns do not carry the names of the fields: rc is kept in amil_nmnis and nis
             // in amil_nmrc, while nif goes to amil_nmmf and ai to amil_nmai. Four different
             // values make a crossed pair visible.
             auto f = named("Nadia");
             f.rc = QStringLiteral("11");
             f.nis = QStringLiteral("22");
             f.nif = QStringLiteral("33");
             f.ai = QStringLiteral("44");
             return f;
         },
         "amil_nmnis, amil_nmrc, amil_nmmf, amil_nmai", "'11'|'22'|'33'|'44'"},
        {"identifiers keep their leading zeros; the barcode is a number",
         [] {
             // The same kind of input ends differently by column: 000123 keeps its zeros as a text
             // in amil_nmnis, while the barcode 0042 is stored as the integer 42 and loses them.
             auto f = named("Nadia");
             f.rc = QStringLiteral("000123");
             f.nif = QStringLiteral("12A-3");
             f.barcode = QStringLiteral("0042");
             f.phone = QStringLiteral("0555 12 34");
             return f;
         },
         "amil_nmnis, amil_nmmf, amil_bc, amil_number", "'000123'|'12A-3'|42|'0555 12 34'"},
        {"limit and term as numbers, Arabic-Indic digits too",
         [] {
             // The Arabic-Indic digits read as 1500 and reach the column as the real 1500.0, as
             // Western digits would.
             auto f = named("Nadia");
             f.creditLimit = QStringLiteral("١٥٠٠");
             f.paymentTerm = QStringLiteral("30");
             return f;
         },
         "amil_sqf, amil_days", "1500.0|30.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto saved = clients::addClient(m_db, c.fields());
        ASSERT_TRUE(saved.ok());
        // Stops the test here, since without a saved client there is no row to compare.
        ASSERT_FALSE(saved.value().refused.any());
        ASSERT_NE(saved.value().clientId, 0);
        EXPECT_EQ(stored(saved.value().clientId, c.columns), c.expected);
        // Several cases save the name Nadia; without this delete the second of them would be
        // refused as a duplicate.
        ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM amil WHERE amil_num = ?"), {saved.value().clientId}).ok());
    }
}

TEST_F(ClientRecordTest, EditTestsTheNameWithoutTheClientsOwnRowAndLeavesTheBalanceAlone)
{
    // Three names, four rows: Ali is the one edited, Sara owns a name that Ali may not take, and
    // the two Dup rows already share theirs.
    const qint64 ali = client("Ali");
    client("Sara");
    const qint64 dup = client("Dup");
    client("Dup");
    // None of these columns except prix belongs to the form. They get values unlike those of a new
    // client, so an edit that reset them would show.
    ASSERT_TRUE(m_db.execute(QStringLiteral("UPDATE amil SET rasif = -55.5, dmm = 7, lastprix = 2, amil_prix = 3, "
                                            "prix = 9 WHERE amil_num = ?"),
                             {ali})
                    .ok());

    // The name test of the field: its own name is no other client's.
    EXPECT_EQ(clients::nameProblem(m_db, QStringLiteral("Ali"), ali).valueOr(NameProblem::Exists), NameProblem::None);
    // The last argument is the client to leave out of the comparison; 0, used below, leaves out
    // nobody. Each fallback differs from the expected answer, so a failed read does not pass.
    EXPECT_EQ(clients::nameProblem(m_db, QStringLiteral("Sara"), ali).valueOr(NameProblem::None), NameProblem::Exists);
    EXPECT_EQ(clients::nameProblem(m_db, QStringLiteral("S"), ali).valueOr(NameProblem::None), NameProblem::TooShort);
    // Blanks only are no name, however many.
    EXPECT_EQ(clients::nameProblem(m_db, QStringLiteral("    "), 0).valueOr(NameProblem::None), NameProblem::TooShort);

    // Another client's name: refused, the row as it was.
    ClientFields f = named("Sara");
    // The edit writes prix as given, so the caller has to hand back the stored code to keep it.
    f.prix = 9;
    auto refused = clients::editClient(m_db, ali, f);
    ASSERT_TRUE(refused.ok());
    // Like a refused add, this is an ok result with the reason inside.
    EXPECT_EQ(refused.value().refused.name, NameProblem::Exists);
    EXPECT_EQ(stored(ali, "amil_name"), "'Ali'");

    // Saved under its own name with a stored code outside 0 to 4 kept.
    f = named("Ali");
    f.prix = 9;
    f.phone = QStringLiteral("0555");
    f.creditLimit = QStringLiteral("200");
    auto saved = clients::editClient(m_db, ali, f);
    ASSERT_TRUE(saved.ok());
    EXPECT_FALSE(saved.value().refused.any());
    // The first four columns follow the form, the limit turned from the text 200 into 200.0. The
    // last four still hold what the UPDATE above set.
    EXPECT_EQ(stored(ali, "amil_name, amil_number, amil_sqf, prix, rasif, dmm, lastprix, amil_prix"),
              "'Ali'|'0555'|200.0|9|-55.5|7.0|2|3");

    // Two clients already share a name: editing one without touching it saves.
    auto shared = clients::editClient(m_db, dup, named("Dup"));
    // The name is compared with other clients only when it changes; otherwise neither of the two
    // could be edited again.
    ASSERT_TRUE(shared.ok());
    EXPECT_FALSE(shared.value().refused.any());

    // A client deleted meanwhile is reported, nothing is written.
    ASSERT_TRUE(m_db.execute(QStringLiteral("DELETE FROM amil WHERE amil_num = ?"), {ali}).ok());
    // Unlike a refused field, a missing client is a failure, so callers must handle both outcomes.
    auto gone = clients::editClient(m_db, ali, named("Ali"));
    ASSERT_FALSE(gone.ok());
    EXPECT_EQ(gone.failure().key, QStringLiteral("clientNotFound"));
    // Sara and the two Dup rows: the edit did not bring Ali back as a new row.
    EXPECT_EQ(count(), 3);
}

TEST_F(ClientRecordTest, EditTextsAreTheStoredValuesAsTextAndSaveBackUnchanged)
{
    const qint64 full = client("Ali");
    // The identifiers are given partly as numbers and partly as text, and each value is different,
    // so the list below also proves which column feeds which text.
    ASSERT_TRUE(m_db.execute(QStringLiteral("UPDATE amil SET amil_number = '0555', amil_address = 'Oran', "
                                            "amil_bc = 77, amil_nmnis = 11, amil_nmmf = '12A', amil_nmrc = 22, "
                                            "amil_nmai = 44, amil_sqf = 1500, amil_days = 30, prix = 3 "
                                            "WHERE amil_num = ?"),
                             {full})
                    .ok());
    // The row is changed by SQL to get an empty name, which the form would refuse as too short.
    const qint64 bare = client("x");
    ASSERT_TRUE(m_db.execute(QStringLiteral("UPDATE amil SET amil_name = '', amil_sqf = '' WHERE amil_num = ?"), {bare})
                    .ok());

    auto texts = clients::editTexts(m_db, full);
    ASSERT_TRUE(texts.ok() && texts.value());
    EXPECT_EQ(texts.value()->toList(), QStringList({"Ali", "0555", "Oran", "77", "11", "12A", "22", "44", "1500.0",
                                                    "30.0"}));
    auto empty = clients::editTexts(m_db, bare);
    ASSERT_TRUE(empty.ok() && empty.value());
    // An empty name is handed out as a single blank, and a limit or term without a value as 0.
    EXPECT_EQ(empty.value()->toList(), QStringList({" ", "", "", "", "", "", "", "", "0", "0"}));
    // An unknown number is no failure here: the call succeeds with an empty optional, so the value
    // must be tested before it is used.
    auto none = clients::editTexts(m_db, 999);
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.value());

    const std::string before = stored(full, "amil_name, amil_number, amil_address, amil_bc, amil_nmnis, amil_nmmf, "
                                            "amil_nmrc, amil_nmai, amil_sqf, amil_days, prix");
    // Passes the texts through the list and back, so toList and fromList must agree on the order
    // of the ten entries.
    const clients::EditTexts t = clients::EditTexts::fromList(texts.value()->toList());
    // The members are filled by position, and their order differs from that of the list: the
    // barcode comes second here but fourth there. All ten are texts, so a swapped pair would still
    // compile. The price mode is not among the texts and is read on its own.
    ClientFields f{t.name, t.barcode, t.address, t.phone, t.nif, t.ai, t.rc, t.nis, t.creditLimit, t.paymentTerm,
                   clients::storedPriceMode(m_db, full).value().value()};
    // Saving what was read must change nothing, not even a type: the limit goes out as the text
    // 1500.0 and has to return as a real number.
    ASSERT_TRUE(clients::editClient(m_db, full, f).ok());
    EXPECT_EQ(stored(full, "amil_name, amil_number, amil_address, amil_bc, amil_nmnis, amil_nmmf, amil_nmrc, "
                           "amil_nmai, amil_sqf, amil_days, prix"),
              before);
}

TEST_F(ClientRecordTest, AnOlderFileKeepsItsNumberColumnsAndIsReadAlike)
{
    // Files made before the identifiers were text declare them INTEGER: an
    // all-digit identifier is kept there as a number, and reads back as the
    // same digits.
    ASSERT_TRUE(m_db.execute(QStringLiteral("DROP TABLE amil")).ok());
    ASSERT_TRUE(m_db.execute(QStringLiteral(
                    "CREATE TABLE amil (amil_num INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, amil_name TEXT NOT NULL, "
                    "amil_bc INTEGER, amil_address TEXT, amil_number TEXT, amil_nmnis INTEGER, amil_nmai INTEGER, "
                    "amil_nmrc INTEGER, amil_sqf REAL, amil_days REAL, amil_prix INTEGER, "
                    "lastprix INTEGER NOT NULL DEFAULT 1, prix INTEGER NOT NULL DEFAULT 1, rasif REAL, dmm REAL, "
                    "amil_nmmf INTEGER)"))
                    .ok());
    ClientFields f = named("Nadia");
    f.rc = QStringLiteral("000123");
    f.nif = QStringLiteral("12A-3");
    f.nis = QStringLiteral("77");
    auto saved = clients::addClient(m_db, f);
    ASSERT_TRUE(saved.ok() && saved.value().clientId != 0);
    const qint64 id = saved.value().clientId;
    // INTEGER affinity turns 000123 into 123 and 77 into a number, but keeps 12A-3 and the empty
    // text as text because they are not numbers.
    EXPECT_EQ(stored(id, "amil_nmnis, amil_nmmf, amil_nmrc, amil_nmai"), "123|'12A-3'|77|''");

    auto texts = clients::editTexts(m_db, id);
    ASSERT_TRUE(texts.ok() && texts.value());
    // The leading zeros were lost when the row was stored, so the form shows 123 and not the
    // 000123 that was typed.
    EXPECT_EQ(texts.value()->rc, QStringLiteral("123"));
    EXPECT_EQ(texts.value()->nif, QStringLiteral("12A-3"));
    EXPECT_EQ(texts.value()->nis, QStringLiteral("77"));
    EXPECT_EQ(texts.value()->ai, QString());
}

} // namespace
