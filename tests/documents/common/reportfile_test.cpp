// The report frame's way out: the currency words read from the settings
// row into the caller's units, the written "1.pdf" read back page by page
// (page sets, the empty report), and a failed build that leaves the file
// of the report before.
#include "documents/parties/partyfixture.h"

#include "documents/common/reporttemplate.h"
#include "support/pdftools.h"

#include <QFile>
#include <QFileInfo>

namespace {

using namespace reports;

// Takes reports through the whole path from spec to document to written PDF, then reads the file
// back with the PDF tools. The invoices() helper makes a spec with a chosen number of page sets,
// reportA4 turns it into a document and writeReport puts that on disk. The shared party fixture
// supplies the documents folder and the database that exec changes. One test looks at the pages,
// the other at what a failure leaves behind and at the currency words.
class ReportFileTest : public partytest::PartyFileTest {};

ReportSpec invoices(int sets)
{
    ReportSpec s = reportFrame(headOf(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"), partytest::printDate,
                                      partytest::printTime, QStringLiteral("null")),
                               QStringLiteral(" التقرير  : الفواتير المؤجلة  "));
    s.columns = {{QStringLiteral("المنتج"), 0}, {QStringLiteral("الكمية"), 0}};
    s.numbered = true;
    // The optional is filled even when no set follows, so invoices(0) is a report in page sets
    // that has none, which differs from a report without page sets.
    s.pageSets.emplace();
    // Counting from 1 makes set i carry the number 100 + i, so page 2 can be checked for 102.
    for (int i = 1; i <= sets; ++i) {
        PageSet set;
        set.extraLines = {reportLine(QStringLiteral("فاتورة رقم %1").arg(100 + i), doc::Font::Ht, 14)};
        set.rows = {{QStringLiteral("سكر"), QStringLiteral("2.0")}, {QStringLiteral("ملح"), QStringLiteral("1.5")}};
        s.pageSets->sets.push_back(std::move(set));
    }
    return s;
}

TEST_F(ReportFileTest, PageSetsAndTheEmptyReportReadBackPageByPage)
{
    auto path = writeReport(reportA4(invoices(3)));
    ASSERT_TRUE(path.ok()) << path.failure().detail.toStdString();
    EXPECT_EQ(path.value(), m_documents.path() + QStringLiteral("/1.pdf"));
    ASSERT_EQ(support::pdfInfo(path.value()).pages, 3);
    for (int page = 1; page <= 3; ++page) {
        const QString text = support::pdfText(path.value(), page);
        // Both period dates lie in January, so this one has to come from the print date in the
        // head, which each page must repeat.
        EXPECT_TRUE(text.contains(QStringLiteral("2024-06-03"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("10:05:09"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("2024-01-31"))) << text.toStdString();
        // Finding each page's own number shows both that the sets keep their order and that each
        // begins a page.
        EXPECT_TRUE(support::pdfPlainText(path.value(), page).contains(QStringLiteral("%1").arg(100 + page)));
    }

    // No set at all: still one page, with the head and the heading row.
    path = writeReport(reportA4(invoices(0)));
    ASSERT_TRUE(path.ok());
    ASSERT_EQ(support::pdfInfo(path.value()).pages, 1);
    const QString empty = support::pdfText(path.value(), 1);
    EXPECT_TRUE(empty.contains(QStringLiteral("BelvoqPos")));
    EXPECT_TRUE(empty.contains(QStringLiteral("#")));
    EXPECT_TRUE(support::pdfPlainText(path.value(), 1).contains(QStringLiteral("الكمية")));
}

TEST_F(ReportFileTest, AFailedBuildWritesNothingAndTheWordsComeFromTheSettings)
{
    auto path = writeReport(reportA4(invoices(1)));
    ASSERT_TRUE(path.ok());
    // The bytes are taken before the failing call, and the file object closes when the lambda
    // returns, so no open handle is left on the file during the next write.
    const QByteArray before = [&] {
        QFile f(path.value());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The failed Result goes straight into writeReport, which has to pass the failure on without
    // opening the earlier file for writing.
    EXPECT_FALSE(writeReport(Result<doc::Document>(Failure::technical(QStringLiteral("no rows")))).ok());
    QFile again(path.value());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), before);

    // The settings get words other than those the two units start with below, so the later
    // comparisons can pass only if the units were overwritten.
    exec(QStringLiteral("UPDATE iadadat SET omla = 'ريال', omlapart = 'هللة' WHERE mas_id = 1"));
    arabicwords::Unit unit{QStringLiteral("دينار")};
    arabicwords::Unit subunit{QStringLiteral("سنتيم")};
    // The units are changed in place, and the returned words are what inWords uses: 3.25 is said
    // as three of the first unit and twenty-five of the second.
    auto words = readCurrencyWords(unit, subunit);
    ASSERT_TRUE(words.ok());
    EXPECT_EQ(unit.unit, QStringLiteral("ريال"));
    EXPECT_EQ(subunit.unit, QStringLiteral("هللة"));
    EXPECT_EQ(inWords(3.25, 2, words.value()), QStringLiteral("ثلاثة ريال و خمسة وعشرون هللة"));
}

} // namespace
