#pragma once

#include "base/arabicwords.h"
#include "base/result.h"
#include "documents/common/reporttemplate.h"
#include "domain/reports/productmovement.h"
#include "domain/reports/stockreports.h"
#include "domain/reports/stockvaluation.h"

#include <QList>
#include <QString>

#include <optional>

// The stock documents of the report centre, on its frame with the brand
// heading; each writes "1.pdf" in the documents folder and gives its path.
// Quantities print as plain number text (2 as "2.0"), money as money text
// at the head's places.
namespace magazapdfs {

using reports::DocumentHead;

// The inventory by category of a period: a row per category, its category
// text under the product name's heading; the total cost in figures and in
// words.
doc::Document jrdpdf2Document(const QList<reportdata::CategoryStock>& rows, double totalCost,
                              const DocumentHead& head, const reports::CurrencyWords& words);

// One category's products on pages of 25 rows: the head on the first page,
// "صفحة i من n" on the others, the total cost in figures and in words on
// the last. None: the products without a category, "غير مصنف".
doc::Document jrdpdf3Document(const std::optional<QString>& category, const QList<reportdata::StockRow>& rows,
                              double totalCost, const DocumentHead& head, const reports::CurrencyWords& words);
inline constexpr int categoryRowsPerPage = 25;

// The products whose expiry date falls in the period.
doc::Document jrdpdf4Document(const QList<reportdata::ExpiryProduct>& rows, const DocumentHead& head);

// The write-offs of the period, the cost of each at the shop's places, the
// total cost as money text and the total quantity under their columns.
doc::Document jrdpdf5Document(const reportdata::DamagedProducts& damaged, const DocumentHead& head);

// The report centre's calls. jrdpdf2 and jrdpdf3 first read the shop's
// currency words into the caller's two units.
Result<QString> jrdpdf2(arabicwords::Unit& unit, arabicwords::Unit& subunit,
                        const QList<reportdata::CategoryStock>& rows, const QString& date, const QString& time,
                        const QString& from, double totalCost, const QString& to, const QString& logo);
Result<QString> jrdpdf3(arabicwords::Unit& unit, arabicwords::Unit& subunit, const std::optional<QString>& category,
                        const QList<reportdata::StockRow>& rows, const QString& date, const QString& time,
                        double totalCost, const QString& logo);
Result<QString> jrdpdf4(const QList<reportdata::ExpiryProduct>& rows, const QString& date, const QString& time,
                        const QString& from, const QString& to, const QString& logo);
Result<QString> jrdpdf5(const reportdata::DamagedProducts& damaged, const QString& date, const QString& time,
                        const QString& from, const QString& to, const QString& logo);

} // namespace magazapdfs

namespace mordpdfs {

using reports::DocumentHead;

// The statement of one movement of a product, by its kind.
QString movementStatement(const reportdata::ProductMovement& m);

// The movements of one product in a period: date, in, out and statement
// per row, then the totals in and out.
doc::Document tackproductDocument(const QList<reportdata::ProductMovement>& rows, const QString& productName,
                                  const DocumentHead& head);
Result<QString> tackproduct(const QList<reportdata::ProductMovement>& rows, const QString& date, const QString& time,
                            const QString& from, const QString& to, const QString& logo, const QString& productName);

} // namespace mordpdfs
