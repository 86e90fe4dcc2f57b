#include "data/sqlfunctions.h"

#include "base/money.h"

#include <sqlite3.h>

namespace sqlfunctions {
namespace {

void cut3(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const double cut = money::cutTowardZero(money::quantityPlaces, sqlite3_value_double(args[0]));
    sqlite3_result_double(context, cut == 0 ? 0.0 : cut);
}

} // namespace

Status addTo(sqlite3* db)
{
    const int done = sqlite3_create_function_v2(db, "cut3", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                                nullptr, &cut3, nullptr, nullptr, nullptr);
    if (done != SQLITE_OK)
        return Failure::technical(QStringLiteral("cannot add the function cut3: ") + QString::fromUtf8(sqlite3_errmsg(db)));
    return {};
}

} // namespace sqlfunctions
