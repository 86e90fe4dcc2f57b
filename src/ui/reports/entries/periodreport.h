#pragma once

#include "documents/common/reporttemplate.h"
#include "ui/reports/reportregistry.h"

class SqlDb;

// What the report dialogs of a period share: the head of their documents
// and a report as its fetch followed by its layout.
namespace reportentries {

inline reports::DocumentHead headOf(const ReportContext& c)
{
    return reports::headOf(c.period.from, c.period.to, c.printDate, c.printTime, c.logo(), c.storeName);
}

// `fetch(db, period)` gives the rows, `layout(rows, head)` the written file.
template <typename Fetch, typename Layout>
ReportRunner::Make report(SqlDb& db, const ReportContext& context, Fetch fetch, Layout layout)
{
    return [&db, &context, fetch, layout]() -> Result<QString> {
        auto rows = fetch(db, context.period);
        if (!rows)
            return rows.failure();
        return layout(rows.value(), headOf(context));
    };
}

} // namespace reportentries
