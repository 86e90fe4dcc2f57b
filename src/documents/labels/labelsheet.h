#pragma once

#include "base/result.h"
#include "documents/common/printjob.h"
#include "documents/engine/document.h"

#include <QList>
#include <QString>

// The A4 label sheet: plain A4 pages covered by a grid of equal bordered
// labels, 8 rows of labels per page, each label with the product's Code 39
// barcode, its name and its price. Each product begins a page of its own;
// its labels run on over further pages when one page does not hold them.
namespace labels {

// One product of the sheet.
struct SheetLabel {
    QString bar; // `product_brc` as text
    QString name;
    double prix = 0.0; // `product_price`
};

// The rows of labels on a page.
inline constexpr int sheetRows = 8;

// A count typed in the sheet's dialog (labels per row, repetitions): a
// whole number of at least 1, Arabic-Indic digits and surrounding blanks
// allowed; anything else fails with `labelSheetCountInvalid`.
Result<int> sheetCount(const QString& typed);

// The sheet: `repetitions` labels of each product, `labelsPerRow` side by
// side, each label as wide as the page divided by them and an eighth of
// the page high, filled from the top left row by row. Prices as money text
// at `places`. Fails with `labelSheetCountInvalid` for a count below 1, and
// with `labelCodeNotDrawable` (naming the product) for a code Code 39
// cannot draw.
Result<doc::Document> labelSheet(const QList<SheetLabel>& products, int repetitions, int labelsPerRow, int places);

} // namespace labels
