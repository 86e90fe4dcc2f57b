#pragma once

// Readers of a built document tree that the document tests share.
#include "documents/engine/document.h"

#include <QStringList>

#include <variant>
#include <vector>

namespace support {

// The texts of the blocks from block `from` up to the next table, one entry
// per block, a block's texts joined by "|" ("" for a gap or an empty line).
inline QStringList headOf(const doc::Document& d, size_t from = 0)
{
    QStringList out;
    for (size_t i = from; i < d.blocks.size(); ++i) {
        const doc::Node& b = d.blocks[i];
        if (std::holds_alternative<doc::Table>(b.content))
            break;
        out << doc::texts(b).join(QLatin1Char('|'));
    }
    return out;
}

// The style of the one text inside a table cell.
inline const doc::TextStyle& cellStyle(const doc::Node& cell)
{
    const auto& b = std::get<doc::Box>(cell.content);
    return std::get<doc::Text>(b.child.front().content).style;
}

// A report as its parts: the blocks above its first table, that table's
// rows left to right as the page shows them, and the texts after it.
struct ReportTree {
    QStringList head;
    std::vector<QStringList> rows;
    QStringList totals;
};

inline ReportTree reportTreeOf(const doc::Document& d)
{
    ReportTree t;
    t.head = headOf(d);
    const std::vector<const doc::Table*> tables = doc::tables(d);
    if (!tables.empty())
        for (const doc::TableRow& r : tables.front()->rows)
            t.rows.push_back(doc::cellTexts(r));
    bool after = false;
    for (const doc::Node& b : d.blocks) {
        if (after)
            t.totals << doc::texts(b);
        if (std::holds_alternative<doc::Table>(b.content))
            after = true;
    }
    return t;
}

} // namespace support
