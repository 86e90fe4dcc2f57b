#include "support/printscheduler.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <cups/cups.h>

#include <algorithm>
#include <cmath>

namespace support {

namespace {

constexpr int waitMs = 15000;

QString tool(const QString& name)
{
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")});
}

QString number(double x)
{
    return QString::number(x, 'f', 2);
}

} // namespace

QString TestDriver::ppd() const
{
    QString s = QStringLiteral(
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
        "*LanguageEncoding: ISOLatin1\n*PCFileName: \"TEST.PPD\"\n*Manufacturer: \"Test\"\n*Product: \"(%1)\"\n"
        "*ModelName: \"%1\"\n*ShortNickName: \"%1\"\n*NickName: \"%1\"\n*PSVersion: \"(3010.000) 0\"\n"
        "*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n"
        "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n*cupsVersion: 2.4\n"
        // The document goes to the printer as it came: the test reads it back.
        "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 -\"\n")
                    .arg(model);
    QStringList names;
    for (const QSizeF& p : papers)
        names << QStringLiteral("w%1h%2").arg(std::lround(p.width())).arg(std::lround(p.height()));
    const QString first = names.value(0, QStringLiteral("Custom"));
    for (const char* option : {"PageSize", "PageRegion"}) {
        const QString o = QLatin1String(option);
        s += QStringLiteral("*OpenUI *%1: PickOne\n*OrderDependency: 10 AnySetup *%1\n*Default%1: %2\n").arg(o, first);
        for (int i = 0; i < papers.size(); ++i)
            s += QStringLiteral("*%1 %2: \"<</PageSize[%3 %4]>>setpagedevice\"\n")
                     .arg(o, names[i], number(papers[i].width()), number(papers[i].height()));
        s += QStringLiteral("*CloseUI: *%1\n").arg(o);
    }
    s += QStringLiteral("*DefaultImageableArea: %1\n*DefaultPaperDimension: %1\n").arg(first);
    for (int i = 0; i < papers.size(); ++i) {
        s += QStringLiteral("*ImageableArea %1: \"%2 0 %3 %4\"\n")
                 .arg(names[i], number(sideMargin), number(papers[i].width() - sideMargin), number(papers[i].height()));
        s += QStringLiteral("*PaperDimension %1: \"%2 %3\"\n").arg(names[i], number(papers[i].width()), number(papers[i].height()));
    }
    if (customSizes) {
        s += QStringLiteral("*VariablePaperSize: True\n*MaxMediaWidth: \"612\"\n*MaxMediaHeight: \"28800\"\n"
                            "*HWMargins: %1 0 %1 0\n"
                            "*CustomPageSize True: \"pop pop pop <</PageSize[5 -2 roll]>>setpagedevice\"\n"
                            "*ParamCustomPageSize Width: 1 points 36 612\n*ParamCustomPageSize Height: 2 points 36 28800\n"
                            "*ParamCustomPageSize WidthOffset: 3 points 0 0\n*ParamCustomPageSize HeightOffset: 4 points 0 0\n"
                            "*ParamCustomPageSize Orientation: 5 int 0 0\n")
                 .arg(number(sideMargin));
    }
    s += QStringLiteral("*OpenUI *Resolution: PickOne\n*OrderDependency: 10 AnySetup *Resolution\n*DefaultResolution: %1dpi\n")
             .arg(defaultResolution);
    for (int r : resolutions)
        s += QStringLiteral("*Resolution %1dpi: \"<</HWResolution[%1 %1]>>setpagedevice\"\n").arg(r);
    s += QStringLiteral("*CloseUI: *Resolution\n*DefaultFont: Courier\n*Font Courier: Standard \"(002.004S)\" Standard ROM\n");
    return s;
}

PrintScheduler::~PrintScheduler()
{
    stop();
}

bool PrintScheduler::write(const QString& name, const QString& text)
{
    QFile f(m_dir.filePath(name));
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0;
}

QString PrintScheduler::start()
{
    const QString cupsd = tool(QStringLiteral("cupsd"));
    if (cupsd.isEmpty() || tool(QStringLiteral("lpadmin")).isEmpty())
        return QStringLiteral("the CUPS scheduler and its tools are missing (scripts/setup installs them)");
    if (!m_dir.isValid())
        return QStringLiteral("no folder for the scheduler");
    const QString d = m_dir.path();
    // A short path: a unix socket's name has room for about 100 bytes.
    m_socket = d + QStringLiteral("/s");
    for (const char* sub : {"root/ppd", "state", "cache", "spool", "tmp", "log", "drivers"})
        QDir().mkpath(d + QLatin1Char('/') + QLatin1String(sub));
    const bool written =
        write(QStringLiteral("root/cupsd.conf"),
              QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                             "PreserveJobFiles Yes\nPreserveJobHistory Yes\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                  .arg(m_socket))
        && write(QStringLiteral("root/cups-files.conf"),
                 QStringLiteral("ServerRoot %1/root\nStateDir %1/state\nCacheDir %1/cache\nRequestRoot %1/spool\n"
                                "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                "PageLog %1/log/page_log\nFileDevice Yes\nSandboxing Relaxed\n"
                                "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n")
                     .arg(d));
    if (!written)
        return QStringLiteral("the scheduler's configuration could not be written");
    m_scheduler.setProcessChannelMode(QProcess::MergedChannels);
    m_scheduler.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/root/cupsd.conf"),
                              QStringLiteral("-s"), d + QStringLiteral("/root/cups-files.conf")});
    if (!m_scheduler.waitForStarted(waitMs))
        return QStringLiteral("cupsd did not start");
    // The program and the print engine's plug-in both ask this server.
    cupsSetServer(m_socket.toUtf8().constData());
    // It answers once its socket is there.
    const auto answers = [&] {
        http_t* http = httpConnect2(m_socket.toUtf8().constData(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER,
                                    1, 1000, nullptr);
        if (http)
            httpClose(http);
        return http != nullptr;
    };
    if (!QTest::qWaitFor(answers, waitMs))
        return QStringLiteral("the private scheduler does not answer: ") + QString::fromUtf8(m_scheduler.readAll());
    return {};
}

void PrintScheduler::stop()
{
    if (m_scheduler.state() != QProcess::NotRunning) {
        m_scheduler.terminate();
        if (!m_scheduler.waitForFinished(waitMs)) {
            m_scheduler.kill();
            m_scheduler.waitForFinished(waitMs);
        }
    }
    cupsSetServer(nullptr);
}

bool PrintScheduler::run(const QString& name, const QStringList& args)
{
    const QString program = tool(name);
    if (program.isEmpty())
        return false;
    QProcess p;
    p.start(program, QStringList{QStringLiteral("-h"), m_socket} + args);
    return p.waitForFinished(waitMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool PrintScheduler::addQueue(const QString& name, const TestDriver* driver, const QStringList& options)
{
    QStringList args{QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("file:///dev/null")};
    if (driver) {
        const QString file = QStringLiteral("drivers/%1.ppd").arg(name);
        if (!write(file, driver->ppd()))
            return false;
        args << QStringLiteral("-P") << m_dir.filePath(file);
    }
    for (const QString& o : options)
        args << QStringLiteral("-o") << o;
    return run(QStringLiteral("lpadmin"), args);
}

QList<PrintScheduler::Job> PrintScheduler::jobs(const QString& queue) const
{
    QList<Job> out;
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, waitMs, nullptr);
    if (!http)
        return out;
    cups_job_t* list = nullptr;
    const int n = cupsGetJobs2(http, &list, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < n; ++i)
        out.append({list[i].id, QString::fromUtf8(list[i].title), int(list[i].state)});
    cupsFreeJobs(n, list);
    httpClose(http);
    std::sort(out.begin(), out.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return out;
}

QString PrintScheduler::spooledDocument(int job) const
{
    return m_dir.filePath(QStringLiteral("spool/d%1-001").arg(job, 5, 10, QLatin1Char('0')));
}

} // namespace support
