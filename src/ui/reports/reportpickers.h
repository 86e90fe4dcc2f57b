#pragma once

#include "ui/reports/reportcontext.h"

#include <QString>

#include <functional>

class ProductSearchDialog;

// The four pickers of the reports, each a search-and-pick dialog over the
// report centre: clients by name, suppliers by name, products by name and
// expense accounts. A pick hands over the columns its reports read, after
// the dialog has closed; a report it starts goes through `run.runner`.
namespace reportpickers {

// `amil` by `amil_name`, titled S::Findclient().
ProductSearchDialog* pickClient(const ReportRun& run, std::function<void(qint64 amilNum, const QString& name)> picked);
// `resc` by `resc_name`, titled S::Suppliersearch().
ProductSearchDialog* pickSupplier(const ReportRun& run,
                                  std::function<void(qint64 rescNum, const QString& name)> picked);
// `products2` by `product_name`, whatever their state, titled S::srch8();
// a long list is read further as it is scrolled.
ProductSearchDialog* pickProduct(const ReportRun& run,
                                 std::function<void(qint64 productId, const QString& name)> picked);
// The accounts `foracc` of the expenses, each once, titled S::type().
ProductSearchDialog* pickExpenseAccount(const ReportRun& run, std::function<void(const QString& account)> picked);

} // namespace reportpickers
