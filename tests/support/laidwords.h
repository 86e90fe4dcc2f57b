#pragma once

// How the program's own documents lay out, read back: the documents it
// writes, and the texts whose lines break inside a word.
#include "documents/engine/document.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace support {

// While it lives, keeps a copy of every document the program writes to a
// file (doc::output::writeFile).
class WrittenDocuments {
public:
    WrittenDocuments();
    ~WrittenDocuments();
    WrittenDocuments(const WrittenDocuments&) = delete;
    WrittenDocuments& operator=(const WrittenDocuments&) = delete;

    // The documents written since the last call.
    std::vector<doc::Document> take();

private:
    std::vector<doc::Document> m_documents;
};

// Lays the document out at its page's width and gives each text whose
// lines break elsewhere than at a blank or a line break of its own (a word
// or a date continued on the next line), as its lines joined by " | ".
QStringList brokenWords(const doc::Document& document);

// The figures of a text with a decimal point ("12.50", "1,234.5",
// "0.30000000000000004"), in the order they come.
QStringList decimalFigures(const QString& text);
// Those with more than `decimals` digits after the point.
QStringList figuresBeyond(const QString& text, int decimals);

} // namespace support
