#pragma once

#include "documents/engine/document.h"
#include "documents/sales/saledocument.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The page of an invoice on A4 or A5, shared by the sale invoice and the
// purchase invoice: the header band (party, logo, shop), the title, the
// information row, the note, the lines, the total with its pieces and its
// words, the rows of amounts under it, and the foot. The layouts work out
// their texts and amounts; this page only places them.
namespace salesdocs {

// The sizes of one paper.
struct InvoiceMetrics {
    doc::PageFormat format;
    QMarginsF margins;
    double clientSize;
    double logoWidth;
    double shopSize;
    double rcSize;
    double titleSize;
    double infoSize;
    double noteSize;
    double noteWidth, noteLabelWidth, notePadding;
    double gapBeforeLines;
    double headerSize;
    std::vector<double> lineColumns;
    double lineSize;
    double productPadding;
    double numberSize;
    std::vector<double> totalsColumns;
    double totalsSize, wordsSize;
    std::vector<double> rowColumns;
    double rowSize;
    double footHeight, footSize;
    double barcodeWidth, barcodeHeight;
    double stampWidth;
};
const InvoiceMetrics& a4Metrics();
const InvoiceMetrics& a5Metrics();

// One row of the lines table, its figures as printed.
struct PageLine {
    QString product; // the name cell, right to left
    QString quantity;
    QString price;
    QString total;
};

// One row of amounts under the total: a framed amount on its ground, its
// label and a third cell (the counts on two of them).
struct AmountRow {
    QString amount;
    QColor color = Qt::black;
    QColor ground;
    QString label;
    QString third;
};

struct InvoicePage {
    ShopBlock shop;
    bool dropBlankShopIdentifiers = false;
    std::optional<ClientBlock> party; // the left half, none for none
    QString partyCaption;             // "العميل :" or "المورد :"
    QString title;
    QStringList info;                 // the items of the information row, left to right
    QString note;                     // no note table when empty
    QList<PageLine> lines;
    QString total;                    // the total under the lines
    QString pieces;
    QString words;
    std::vector<AmountRow> amounts;
    QString footer;
    std::optional<QString> barcode;   // the data of the Code 39 under the footer
    bool stamp = false;               // the shop's stamp at the foot
};

doc::Document invoicePage(const InvoicePage& page, const InvoiceMetrics& m);

} // namespace salesdocs
