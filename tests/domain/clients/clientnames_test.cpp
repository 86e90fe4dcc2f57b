/*
 * Checks on a real data file that a client name counts as taken only on an exact match, letter
 * case and leading blank included.
 */
#include "data/sqldb.h"
#include "domain/clients/clientnames.h"
#include "support/builders.h"
#include "support/datafile.h"

#include <gtest/gtest.h>

namespace {

TEST(ClientNames, NameIsTakenOnlyWhenAClientHasExactlyThatName)
{
    QTemporaryDir dir;
    support::freshDataFile(dir);
    SqlDb db;
    // The repeated name is deliberate: the result must stay a plain yes when two rows match.
    for (const char* name : {"Ahmed", "سعيد", "سعيد", " Karim"})
        ASSERT_NE(support::newClient({.name = QString::fromUtf8(name)}), 0);

    struct Case {
        const char* name;
        bool taken;
    };
    for (const Case& c : {Case{"Ahmed", true}, Case{"ahmed", false}, Case{"سعيد", true}, // two share it
             Case{"Karim", false}, Case{" Karim", true}, Case{"Ahmed' OR '1'='1", false}, Case{"", false}}) {
        SCOPED_TRACE(c.name);
        const auto r = clients::calculateElementCount(db, QString::fromUtf8(c.name));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.value(), c.taken);
    }
}

} // namespace
