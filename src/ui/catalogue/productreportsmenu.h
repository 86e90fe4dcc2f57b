#pragma once

#include "ui/catalogue/productreportentries.h"

class QWidget;

// The product list's report menu "تقرير" and its sale-price menu: each
// entry builds its document under the loading dialog and opens the file;
// a document that cannot be built is shown in a message. The main menu
// stays open after each report, except its sale-price entry, which closes
// it to open the second menu, which stays open in turn.
namespace productreportsmenu {

void open(QWidget* list, productreports::ReportContext context);

} // namespace productreportsmenu
