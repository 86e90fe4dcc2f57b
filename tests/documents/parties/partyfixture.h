#pragma once

// A data file with its seeds, a documents folder of the test's own, and
// readers of what a party document holds: the texts of a block, the cells
// of a table row, the widths of the boxes of a row.
#include "base/pos.h"
#include "data/sqldb.h"
#include "data/startup/startsequence.h"
#include "documents/engine/document.h"
#include "support/datafile.h"
#include "support/doctree.h"
#include "support/documentsfolder.h"
#include "support/qtprinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace partytest {

inline const QString printDate = QStringLiteral("2024-06-03");
// Arabic-Indic digits, as some keyboards give the time: printed Western.
inline const QString printTime = QStringLiteral("١٠:٠٥:٠٩");

class PartyFileTest : public ::testing::Test {
public:
    void SetUp() override
    {
        support::freshDataFile(m_dir);
        ASSERT_TRUE(startup::runAll(m_db, QStringLiteral("null")).isEmpty());
        pos::decimalplaces = 2;
    }
    void TearDown() override { SqlDb::closeAll(); }

    void exec(const QString& sql, const QVariantList& args = {})
    {
        const Status done = m_db.execute(sql, args);
        ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.failure().detail.toStdString();
    }

    // Rows as a caller reads them, SQLite's types kept.
    static Rows rows(const QString& sql, const QVariantList& args = {}) { return support::query(sql, args); }

    QTemporaryDir m_dir;
    SqlDb m_db;
    support::DocumentsFolder m_documents;
};

// The tables of a document in order: the main table, then the totals.
inline std::vector<const doc::Table*> tablesOf(const doc::Document& d)
{
    return doc::tables(d);
}

// The fixed widths of a row's boxes, left to right (0 for a box without one).
inline std::vector<double> boxWidths(const doc::TableRow& row)
{
    std::vector<double> out;
    for (const doc::Node& cell : row.cells) {
        const auto* b = std::get_if<doc::Box>(&cell.content);
        out.push_back(b && b->width ? *b->width : 0.0);
    }
    return out;
}

// The widths of a table's columns, left to right, as the layout gave them:
// its shares, or under content sizing the fixed widths of its first row.
inline std::vector<double> columnWidths(const doc::Table& t)
{
    return t.sizing == doc::ColumnSizing::Shares ? t.widths : boxWidths(t.rows.front());
}

inline double sum(const std::vector<double>& v)
{
    double s = 0;
    for (double x : v)
        s += x;
    return s;
}

// The fill of each cell of a row, left to right.
inline std::vector<std::optional<QColor>> fills(const doc::TableRow& row)
{
    std::vector<std::optional<QColor>> out;
    for (const doc::Node& cell : row.cells)
        out.push_back(std::get<doc::Box>(cell.content).background);
    return out;
}

using support::cellStyle;

} // namespace partytest
