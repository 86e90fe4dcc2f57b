#pragma once

#include "base/result.h"
#include "documents/common/reporttemplate.h"
#include "domain/reports/profit.h"

#include <QString>

#include <optional>

// The profit reports' layouts, each on the report centre's frame with the
// period line; each writes "1.pdf" in the documents folder and gives its
// path. Money prints as money text at the head's places, quantities as
// plain number text.
namespace shoppdf {

using reports::DocumentHead;

// Profit by product: brand heading; the discount, the period's returns
// (shown, not subtracted) and the net profit (profit less discount).
Result<QString> arbahpdf(const reportdata::ProductProfits& profits, const DocumentHead& head);

// Profit by category: shop heading; the net profit is the sum of the
// rows' profits each cut toward zero at the head's places.
Result<QString> getarhabcalsspdf(const QList<reportdata::CategoryProfit>& rows, const DocumentHead& head);

// Total sales and profit: shop heading; one row of totals, then the
// discount, the expenses and the net profit.
Result<QString> getarhabcalsspdf2(const reportdata::SalesAndProfit& totals, const DocumentHead& head);

// Profit by invoice: shop heading; the returns column reads "0".
Result<QString> getarhabfactpdf(const QList<reportdata::InvoiceProfit>& rows, const DocumentHead& head);

// Profit by customer: shop heading; each client's returns of the period.
Result<QString> getarhabamilpdf(const QList<reportdata::CustomerProfit>& rows, const DocumentHead& head);

// Profit of one category (none: the products without one, printed
// "غير مصنف"): brand heading; the category's discount, its returns (shown,
// not subtracted) and the net profit (profit less discount).
Result<QString> arbahbycalsspdf(const reportdata::ProductProfits& profits, const DocumentHead& head,
                                const std::optional<QString>& category);

// The documents the layouts above write, for a caller that keeps them.
doc::Document arbahpdfDocument(const reportdata::ProductProfits& profits, const DocumentHead& head);
doc::Document getarhabcalsspdfDocument(const QList<reportdata::CategoryProfit>& rows, const DocumentHead& head);
doc::Document getarhabcalsspdf2Document(const reportdata::SalesAndProfit& totals, const DocumentHead& head);
doc::Document getarhabfactpdfDocument(const QList<reportdata::InvoiceProfit>& rows, const DocumentHead& head);
doc::Document getarhabamilpdfDocument(const QList<reportdata::CustomerProfit>& rows, const DocumentHead& head);
doc::Document arbahbycalsspdfDocument(const reportdata::ProductProfits& profits, const DocumentHead& head,
                                      const std::optional<QString>& category);

} // namespace shoppdf
