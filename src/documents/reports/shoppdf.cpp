/*
 * Sets the rows first and stops at a failure there, so writeReport only runs on rows that were
 * accepted.
 */
#include "documents/reports/shoppdf.h"

namespace shoppdf {

Result<QString> written(reports::ReportSpec spec, const Rows& rows)
{
    if (Status filled = reports::setRows(spec, rows); !filled)
        return filled.failure();
    return reports::writeReport(reports::reportA4(spec));
}

} // namespace shoppdf
