// The way out of the report centre's layouts: rows set by the columns,
// "1.pdf" written and read back, a row of the wrong kind failing and
// leaving the report before.
#include "documents/parties/partyfixture.h"

#include "documents/reports/shoppdf.h"
#include "support/pdftools.h"

#include <QFile>

namespace {

using namespace reports;

class ShopPdfTest : public partytest::PartyFileTest {};

// Rows are matched to columns by key, so "name" and "total" here have to be the keys the test puts
// in its rows. Only the total has the Money form, which turns 1234.5 into 1,234.50.
ReportSpec sales()
{
    ReportSpec s = reportFrame(headOf(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"), partytest::printDate,
                                      partytest::printTime, QStringLiteral("null")),
                               QStringLiteral(" التقرير  : المبيعات  "));
    ReportColumn name{QStringLiteral("المنتج"), 0};
    name.key = QStringLiteral("name");
    ReportColumn total{QStringLiteral("المبلغ"), 0};
    total.key = QStringLiteral("total");
    total.form = NumberForm::Money;
    s.columns = {name, total};
    s.numbered = true;
    return s;
}

// A file that cannot be opened gives an empty array, the same as an empty file, so the test calls
// it on a path that pdfInfo has already read.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(ShopPdfTest, WritesTheRowsAsOnePdfAndAWrongRowLeavesTheReportBefore)
{
    // The two amounts differ in type, a double and a qint64, and both must pass as money: 7 prints
    // as 7.00.
    const Rows rows{Row::of({{"name", QStringLiteral("سكر")}, {"total", 1234.5}}),
                    Row::of({{"name", QStringLiteral("ملح")}, {"total", qint64(7)}})};
    auto path = shoppdf::written(sales(), rows);
    ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
    EXPECT_EQ(path.value(), m_documents.path() + QStringLiteral("/1.pdf"));
    EXPECT_EQ(support::pdfInfo(path.value()).pages, 1);
    const QString text = support::pdfText(path.value(), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("1,234.50"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("7.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("10:05:09"))) << text.toStdString();

    // Taken before the failing call, because each report goes to the same 1.pdf and a partial
    // write would show as changed bytes.
    const QByteArray before = bytesOf(path.value());
    Rows wrong = rows;
    // Text in a money column is the wrong kind. Index 1 is the second row, and the failure counts
    // from one, hence "row 2".
    wrong[1].set(QStringLiteral("total"), QStringLiteral("سبعة"));
    const auto failed = shoppdf::written(sales(), wrong);
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.failure().detail.contains(QStringLiteral("row 2"))) << failed.failure().detail.toStdString();
    EXPECT_EQ(bytesOf(path.value()), before);

    // No rows: the one page with the head and the heading row.
    path = shoppdf::written(sales(), {});
    ASSERT_TRUE(path.ok());
    EXPECT_EQ(support::pdfInfo(path.value()).pages, 1);
    EXPECT_TRUE(support::pdfPlainText(path.value(), 1).contains(QStringLiteral("المبلغ")));
}

} // namespace
