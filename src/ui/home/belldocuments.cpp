/*
 * Turns an alert chosen at the bell into a written document and opens it. open() lets three alert
 * titles through, written() loads the shop settings and the matching rows and hands them to the
 * document writer, and the result, a file or a failure, goes to openwritten::open. Alerts are told
 * apart by comparing title text, so the string passed in must equal what the title functions
 * return at that moment.
 */
#include "ui/home/belldocuments.h"

#include "base/helpers.h"
#include "data/sqldb.h"
#include "documents/products/myprdpdf.h"
#include "domain/alerts/startalerts.h"
#include "domain/catalogue/productreports.h"
#include "domain/reports/partydebts.h"
#include "domain/settings/shopsettings.h"
#include "ui/home/modernhomescreen.h"
#include "ui/widgets/openwritten.h"

#include <QDateTime>

namespace belldocuments {
namespace {

// Stops at the first failed read and passes that failure on unchanged. The moment is taken once by
// the caller, so the printed date, the printed time and the day used for expiry agree even around
// midnight.
Result<QString> written(const QString& alert, const QDateTime& now)
{
    SqlDb& db = pos::sqldb();
    auto shop = settings::load(db);
    if (!shop)
        return shop.failure();
    // A shop without a logo is passed on as the text "null", whereas a missing shop name becomes
    // an empty string.
    const QString logo = shop.value().store_image.value_or(QStringLiteral("null"));
    const QString date = pos::arabicToEnglishNumbers(now.date().toString(QStringLiteral("yyyy-MM-dd")));
    const QString time = pos::arabicToEnglishNumbers(now.time().toString(QStringLiteral("HH:mm:ss")));
    if (alert == alerts::lowStockTitle()) {
        auto rows = catalogue::lowStockRows(db);
        if (!rows)
            return rows.failure();
        return my_prd_pdf::productqlim(rows.value(), date, time, logo, shop.value().Storename.value_or(QString()));
    }
    if (alert == alerts::lateClientsTitle()) {
        auto late = reportdata::latePayers(db);
        if (!late)
            return late.failure();
        // The writer takes generic rows, so each late payer is repacked under the keys name,
        // total, paye and rest.
        Rows rows;
        rows.reserve(late.value().size());
        for (const reportdata::LatePayer& p : late.value()) {
            rows.append(Row::of({{QStringLiteral("name"), p.name},
                                 {QStringLiteral("total"), p.total},
                                 {QStringLiteral("paye"), p.paye},
                                 {QStringLiteral("rest"), p.rest}}));
        }
        return my_prd_pdf::amilnotsadad(rows, date, time, logo, shop.value().Storename.value_or(QString()));
    }
    // No title is tested here: open() has already ruled out everything but the expired alert. A
    // further title admitted there without its own branch above would produce the expired list.
    auto rows = catalogue::productRows(db, catalogue::ProductSelection::Expired, now.date());
    if (!rows)
        return rows.failure();
    return my_prd_pdf::myprdpdf6(0, rows.value(), date, time, logo);
}

} // namespace

void open(ModernHomeScreen& home, const QString& alert)
{
    if (alert != alerts::lowStockTitle() && alert != alerts::expiredTitle() && alert != alerts::lateClientsTitle())
        return;
    openwritten::open(&home, written(alert, QDateTime::currentDateTime()), QStringLiteral("alert document"));
}

} // namespace belldocuments
