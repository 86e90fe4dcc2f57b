/*
 * Catches documents as they are written and looks for words split between lines. WrittenDocuments
 * hooks the output watcher for its lifetime and gathers copies that take() hands over.
 * brokenWords() measures each block at the width between the page margins, and collect() walks the
 * resulting tree and judges line ends with lineMayEndAt(). The figure helpers work on plain text
 * alone.
 */
#include "support/laidwords.h"

#include "documents/engine/layoutengine.h"
#include "documents/engine/outputwatch.h"

#include <QRegularExpression>
#include <QTextLayout>

namespace support {

WrittenDocuments::WrittenDocuments()
{
    // The callback holds this, so the destructor has to unhook it before m_documents goes away.
    doc::output::setWatcher([this](const doc::Document& d) { m_documents.push_back(d); });
}

WrittenDocuments::~WrittenDocuments()
{
    doc::output::setWatcher({});
}

std::vector<doc::Document> WrittenDocuments::take()
{
    return std::exchange(m_documents, {});
}

namespace {

// With "12 May", end 3 follows the blank and passes, while end 4 falls between M and a and fails.
bool lineMayEndAt(const QString& text, int end)
{
    if (end <= 0 || end >= text.size())
        return true;
    const auto blank = [](QChar c) { return c.isSpace() || c == QChar::LineSeparator; };
    return blank(text.at(end - 1)) || blank(text.at(end));
}

void collect(const doc::engine::Laid& laid, QStringList& out)
{
    if (laid.layout && laid.node && std::holds_alternative<doc::Text>(laid.node->content)) {
        const QTextLayout& layout = *laid.layout;
        const QString& text = layout.text();
        bool broken = false;
        QStringList lines;
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            lines << text.mid(line.textStart(), line.textLength()).trimmed();
            // The last line is not judged, since nothing continues after it.
            if (i + 1 < layout.lineCount() && !lineMayEndAt(text, line.textStart() + line.textLength()))
                broken = true;
        }
        if (broken)
            out << lines.join(QStringLiteral(" | "));
    }
    for (const doc::engine::Placed& p : laid.children)
        collect(*p.laid, out);
    for (const doc::engine::LaidRow& r : laid.rows)
        for (const auto& cell : r.cells)
            collect(*cell, out);
}

} // namespace

QStringList brokenWords(const doc::Document& document)
{
    doc::engine::RenderScope scope;
    const double width = document.format.width - document.margins.left() - document.margins.right();
    QStringList out;
    for (const doc::Node& block : document.blocks)
        collect(*doc::engine::measure(block, width), out);
    return out;
}

QStringList decimalFigures(const QString& text)
{
    static const QRegularExpression figure(QStringLiteral("\\d[\\d,]*\\.\\d+"));
    QStringList out;
    for (auto it = figure.globalMatch(text); it.hasNext();)
        out << it.next().captured();
    return out;
}

QStringList figuresBeyond(const QString& text, int decimals)
{
    QStringList out;
    for (const QString& f : decimalFigures(text)) {
        // For "12.505" this is 6 - 2 - 1 = 3 decimals, so a limit of 2 reports it.
        if (f.size() - f.indexOf(QLatin1Char('.')) - 1 > decimals)
            out << f;
    }
    return out;
}

} // namespace support
