#pragma once

#include "base/result.h"
#include "ui/reports/reportcontext.h"

#include <QString>

class QWidget;
class ReportMenuDialog;
class SqlDb;

// The purchase spreadsheet of the purchase reports dialog: the live
// purchase invoices of the period, one row each, written as
// "allshop<date><time>.xlsx" into a folder the user picks.
namespace purchaseexport {

// Reads the invoices, asks for the folder and writes the workbook there;
// gives its path, or the empty text when the folder choice was cancelled
// (nothing written). Says the outcome in a bar of `notify`'s window. A
// failed read or write fails and writes nothing.
Result<QString> toexcel(QWidget* parent, QWidget* notify, SqlDb& db, const ReportContext& context);

// The dialog's spreadsheet entry: toexcel under its own progress dialog;
// once it returns, the purchase reports dialog closes; when it fails the
// dialog stays and the red bar says so.
void exportToExcel(ReportMenuDialog& dialog, QWidget* screen, SqlDb& db, const ReportContext& context);

} // namespace purchaseexport
