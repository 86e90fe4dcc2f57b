/*
 * Flattens query results into text lines that a test can compare whole.
 */
#include "support/rowtext.h"

#include "data/sqldb.h"

#include <gtest/gtest.h>

namespace support {

QStringList orderedRowLines(SqlDb& db, const QString& sql, const QVariantList& args)
{
    QStringList out;
    const Status read = db.streamData(sql, args, [&](const sqliteraw::Cells& c) {
        QStringList cells;
        for (int i = 0; i < c.count(); ++i) {
            const QVariant v = c.value(i);
            // Null is tested first, since toString would make it look like empty text. Doubles get
            // up to 17 significant digits, enough to tell any two apart: 0.1 reads
            // 0.10000000000000001.
            if (v.isNull())
                cells << QStringLiteral("null");
            else if (v.typeId() == QMetaType::Double)
                cells << QString::number(v.toDouble(), 'g', 17);
            else
                cells << v.toString();
        }
        out << cells.join(QLatin1Char('|'));
        return true;
    });
    EXPECT_TRUE(read.ok()) << sql.toStdString() << ": " << (read.ok() ? "" : read.failure().detail.toStdString());
    return out;
}

} // namespace support
