#pragma once

#include "base/arabicwords.h"
#include "domain/reports/reportperiod.h"

#include <QSize>
#include <QString>

#include <optional>

class QWidget;
class SqlDb;
class ReportRunner;

// What the report centre hands every report it runs: its period as shown
// at the tap, the date and time it opened (printed on every document, not
// the moment of the run), and the shop's identity read when it opened.
struct ReportContext {
    reportdata::Period period;
    QString printDate;  // "yyyy-MM-dd", Western digits
    QString printTime;  // "HH:mm:ss"
    QString reportTime; // "HH:mm:ss": the same moment; some layouts print this one
    std::optional<QString> storeImage; // `store_image` as stored, none without a settings row
    QString storeName = QStringLiteral("BelvoqPos");
    arabicwords::Unit currencyUnit{QStringLiteral("دينار")};
    arabicwords::Unit currencySubunit{QStringLiteral("سنتيم")};

    // The logo as the layouts take it: the stored text, empty for none.
    QString logo() const { return storeImage.value_or(QString()); }
};

// One run of an entry: the values above and where it runs. A document run
// builds its own result (rows and totals) and hands it on; nothing of one
// run is kept for another.
struct ReportRun {
    QWidget* screen = nullptr; // the report centre: dialogs open over it
    SqlDb& db;
    const ReportContext& context;
    QSize screenSize;          // the window's size at the tap; dialogs size themselves from it
    ReportRunner& runner;      // runs the documents a dialog of the entry starts (a pick, a button)
};
