// A report run of thousands of pages, in a process that keeps the memory
// it frees (as the program does): while it runs it holds a bounded share
// of its rows' boxes, and once the document is written the process is
// back near the size it had before.
#include "base/heapsettings.h"
#include "documents/common/reporttemplate.h"
#include "documents/engine/output.h"
#include "ui/reports/reportregistry.h"

#include "support/openedfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
double statusMB(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return -1;
}

// Starts the peak of the resident size again from the size now; false
// where the system cannot.
bool resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

reports::ReportSpec longReport(int rows)
{
    reports::ReportSpec s = reports::reportFrame(reports::headOf(QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31"),
                                                                 QStringLiteral("2025-01-02"), QStringLiteral("09:30:00"),
                                                                 QStringLiteral("null")),
                                                 QStringLiteral("التقرير  : حركة البيع  "), reports::Heading::Shop);
    s.numbered = true;
    s.columns = {reports::figureColumn(QStringLiteral("التاريخ")), reports::textColumn(QStringLiteral("اسم المنتج"), 80),
                 reports::figureColumn(QStringLiteral("السعر"), 80), reports::figureColumn(QStringLiteral("الكمية"), 40),
                 reports::figureColumn(QStringLiteral("الإجمالي"), 120)};
    s.rows.reserve(size_t(rows));
    for (int i = 0; i < rows; ++i)
        s.rows.push_back({QStringLiteral("2024-%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                          QStringLiteral("منتج رقم %1").arg(i % 5000), QStringLiteral("%1.50").arg(10 + i % 300),
                          QString::number(1 + i % 4), QStringLiteral("%1.00").arg(1000 + i)});
    return s;
}

} // namespace

TEST(ReportRun, ALongDocumentGivesItsMemoryBackOnceWritten)
{
#ifdef POS_SANITIZED
    GTEST_SKIP() << "the sanitizer keeps freed memory aside and pads every block: the sizes say nothing here";
#endif
    if (statusMB("VmRSS") < 0 || !resetPeak())
        GTEST_SKIP() << "no resident sizes to read on this system";
    heapsettings::keepFreedMemory();
    support::OpenedFiles opened;
    QTemporaryDir dir;
    QWidget window;
    ReportRunner runner;
    // A first run sets up what every run keeps (fonts, caches).
    const auto run = [&](int rows) {
        return runner.run(&window, [&]() -> Result<QString> {
            return doc::output::writeFile(reports::reportA4(longReport(rows)), dir.filePath(QStringLiteral("1.pdf")));
        });
    };
    ASSERT_TRUE(run(50));
    const double before = statusMB("VmRSS");
    ASSERT_TRUE(resetPeak());
    // 50,000 rows: 2,000 pages.
    ASSERT_TRUE(run(50000));
    const double peak = statusMB("VmHWM");
    const double after = statusMB("VmRSS");
    EXPECT_EQ(opened.take().size(), 2);
    // Held whole, the rows' boxes alone took some 130 MB, and the process
    // stayed at its peak.
    EXPECT_LT(peak - before, 110.0) << "before " << before << " MB, peak " << peak << " MB";
    EXPECT_LT(after - before, 40.0) << "before " << before << " MB, after " << after << " MB";
}
