#pragma once

// Readers of a built document tree that the document tests share.
#include "documents/engine/document.h"

#include <QStringList>

#include <variant>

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

} // namespace support
