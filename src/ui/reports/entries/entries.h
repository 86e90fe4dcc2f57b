#pragma once

class ReportRegistry;

// The families of report entries, each in its own file of this folder.
// entries/all.cpp calls each once; a family adds only the keys it owns.
namespace reportentries {

// The report centre's own: the list, activity and chart screens, the store
// charts dialog, the capital and the zakat (centre.cpp).
void addCentreEntries(ReportRegistry& registry);
// The deferred invoices and the quotations (invoicelists.cpp).
void addInvoiceListEntries(ReportRegistry& registry);
// The sales reports dialog, returns, cancellations, taxes and modified
// invoices (salesreports.cpp).
void addSalesReportEntries(ReportRegistry& registry);
// The profit reports dialog (profitreports.cpp).
void addProfitReportEntries(ReportRegistry& registry);
// The customer and supplier reports (partyreports.cpp).
void addPartyReportEntries(ReportRegistry& registry);
// The purchase reports (purchasereports.cpp).
void addPurchaseReportEntries(ReportRegistry& registry);
// The expense, stock and cash reports (stockcashreports.cpp).
void addStockCashReportEntries(ReportRegistry& registry);

} // namespace reportentries
