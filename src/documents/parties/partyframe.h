#pragma once

#include "base/result.h"
#include "data/row.h"
#include "documents/common/reporttemplate.h"

#include <QString>

// The frame of the party documents: the A4 report frame with the options
// every client and supplier list, invoice summary and detailed invoice
// shares, and the makers of their columns and totals.
namespace partydocs {

enum class Party { Client, Supplier };

inline bool isClient(Party party)
{
    return party == Party::Client;
}

// The print profiles: sizes of the date, time and brand row, the data
// cells and the totals.
enum class Profile {
    Large, // 16, 12, 16; cells and totals 16
    Small, // 12 throughout
};

// What every party document is given besides its rows (its logo unused by
// the documents without one).
using reports::DocumentHead;
// The words of the report layouts the party documents are made of.
using reports::HeadBlock;
using reports::NumberForm;
using reports::ReportColumn;
using reports::ReportSpec;
using reports::TotalCell;

// A4 with margins 10, 20, 10, 20, columns sized by their widest cell, the
// logo 60 points wide, the date, time and brand row spread evenly, in the
// given block order (a document without `HeadBlock::Logo` has not even the
// 1-point block).
reports::ReportSpec partyFrame(Profile profile, const QString& title, const DocumentHead& head,
                               std::vector<reports::HeadBlock> order);

// The blocks of the reports of a period: logo, a blank line, the date, time
// and brand row, the title, the period, the report's own lines, a spacer.
inline std::vector<reports::HeadBlock> periodBlocks()
{
    using reports::HeadBlock;
    return {HeadBlock::Logo,   HeadBlock::BlankLine, HeadBlock::Header, HeadBlock::Title,
            HeadBlock::Period, HeadBlock::Lines,     HeadBlock::Spacer};
}

// Text centred in its box, in the given font, size and direction, shrunk to
// fit when asked: the voucher papers' style.
doc::TextStyle centredStyle(doc::Font font, double size, doc::Direction direction, bool shrink = false);

// The record column: the row's number in the default font, shrunk to fit;
// its heading in the default font unless `headingFont` says otherwise.
reports::ReportColumn recordColumn(const QString& heading, const QString& key, doc::Font headingFont = doc::Font::Default);
// A name or date: right to left, written as stored.
reports::ReportColumn textColumn(const QString& heading, const QString& key, double width = 120);
// An amount, phone or quantity: left to right, in the given form.
reports::ReportColumn figureColumn(const QString& heading, const QString& key, reports::NumberForm form, double width = 120);

// A total: grey, red, 4 points of room, shrunk to fit, left to right.
reports::TotalCell amountTotal(const QString& text, double width);
// The caption cell "الأجمالي" at the default size, right to left.
reports::TotalCell captionTotal(double width);

// The party a per-party report is about.
struct PartyName {
    QString name;       // `amil_name` or `resc_name`
    qint64 number = 0;  // `amil_num` or `resc_num`
};

// The party line of the per-party reports: "اسم العميل:   " and the name
// at the left, "رقم العميل:   " and the number at the right (the supplier's
// words for a supplier), 16 points, spread evenly.
doc::Node partyLine(Party party, const PartyName& who);

// A line of texts spread evenly over the width, each 16 points in the
// report font, right to left, given from left to right.
doc::Node spreadLine(const QStringList& texts);

// The sum of a key over the rows; a row whose value is no number fails.
Result<double> sumOf(const Rows& rows, const QString& key);

// The number a row holds under `key`; a value that is no number fails.
Result<double> numberAt(const Row& row, const QString& key);

} // namespace partydocs
