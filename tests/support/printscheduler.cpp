/*
 * Runs a private CUPS scheduler, and a simulated network printer, for print tests.
 * PrintScheduler::start() writes a configuration into a temporary folder, launches cupsd and
 * points this process's CUPS library at its socket; queues can be added after that. A queue uses
 * either a driver text made by TestDriver::ppd() or one the scheduler derives from a running
 * DriverlessPrinter. Results are read back from the spool folder, a raster file or the printer's
 * job folder, and rasterPage() and barcodesOf() turn dots into something a test can compare. The
 * start() methods return an empty text on success and the reason otherwise.
 */
#include "support/printscheduler.h"

#include "support/pdftools.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <cups/cups.h>
#include <cups/raster.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace support {

namespace {

// The bound for most waits in milliseconds; a wait ends sooner once its condition holds.
constexpr int waitMs = 15000;

QString tool(const QString& name)
{
    // Given folders, findExecutable() searches those instead of PATH, so the daemons in sbin are
    // found even when a user's PATH leaves it out.
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")});
}

QString number(double x)
{
    // Fixed notation with a decimal point whatever the locale, as a PPD needs: 288 becomes
    // "288.00".
    return QString::number(x, 'f', 2);
}

} // namespace

// Builds the driver text option by option. A paper's name ties its page size, printable area and
// dimension entries together, so all of them take it from the same list.
QString TestDriver::ppd() const
{
    QString s = QStringLiteral(
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
        "*LanguageEncoding: ISOLatin1\n*PCFileName: \"TEST.PPD\"\n*Manufacturer: \"Test\"\n*Product: \"(%1)\"\n"
        "*ModelName: \"%1\"\n*ShortNickName: \"%1\"\n*NickName: \"%1\"\n*PSVersion: \"(3010.000) 0\"\n"
        "*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n"
        "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n*cupsVersion: 2.4\n"
        "%2")
                    .arg(model,
                         raster
                             // The scheduler's filters place the page on its paper and paint it in dots.
                             ? QStringLiteral("*cupsFilter2: \"application/vnd.cups-raster application/vnd.test-label 0 -\"\n")
                             // The document goes to the printer as it came: the test reads it back.
                             : QStringLiteral("*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 -\"\n"));
    QStringList names;
    // The name holds the size in whole points: a paper of 288 by 432 is "w288h432". Papers that
    // round to the same points would share a name.
    for (const QSizeF& p : papers)
        names << QStringLiteral("w%1h%2").arg(std::lround(p.width())).arg(std::lround(p.height()));
    // The first paper is the default; a driver with no papers names Custom instead.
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
    // The margin is taken off the left and the right only. A paper of 288 by 432 with sideMargin 9
    // has the printable area "9.00 0 279.00 432.00", given as left, bottom, right and top.
    for (int i = 0; i < papers.size(); ++i) {
        s += QStringLiteral("*ImageableArea %1: \"%2 0 %3 %4\"\n")
                 .arg(names[i], number(sideMargin), number(papers[i].width() - sideMargin), number(papers[i].height()));
        s += QStringLiteral("*PaperDimension %1: \"%2 %3\"\n").arg(names[i], number(papers[i].width()), number(papers[i].height()));
    }
    // Free sizes run from 36 points (half an inch) to 612 wide and 28800 long (400 inches). The
    // five parameters reach the PostScript code in their numbered order: three pops drop
    // orientation and offsets, and "5 -2 roll" lifts width and height over the three objects
    // opened since, into the PageSize array.
    if (customSizes) {
        s += QStringLiteral("*VariablePaperSize: True\n*MaxMediaWidth: \"612\"\n*MaxMediaHeight: \"28800\"\n"
                            "*HWMargins: %1 0 %1 0\n"
                            "*CustomPageSize True: \"pop pop pop <</PageSize[5 -2 roll]>>setpagedevice\"\n"
                            "*ParamCustomPageSize Width: 1 points 36 612\n*ParamCustomPageSize Height: 2 points 36 28800\n"
                            "*ParamCustomPageSize WidthOffset: 3 points 0 0\n*ParamCustomPageSize HeightOffset: 4 points 0 0\n"
                            "*ParamCustomPageSize Orientation: 5 int 0 0\n")
                 .arg(number(sideMargin));
    }
    // The default refers to one of the entries written by the loop below, so defaultResolution has
    // to be among resolutions.
    s += QStringLiteral("*OpenUI *Resolution: PickOne\n*OrderDependency: 10 AnySetup *Resolution\n*DefaultResolution: %1dpi\n")
             .arg(defaultResolution);
    for (int r : resolutions)
        s += QStringLiteral("*Resolution %1dpi: \"<</HWResolution[%1 %1]>>setpagedevice\"\n").arg(r);
    s += QStringLiteral("*CloseUI: *Resolution\n*DefaultFont: Courier\n*Font Courier: Standard \"(002.004S)\" Standard ROM\n");
    return s;
}

QString PrintScheduler::folderTemplate()
{
    // The memory-backed folder is tried first. Both choices also keep the path short, which the
    // socket in start() depends on; a folder there plus "/s" comes to 33 characters.
    for (const char* shared : {"/dev/shm", "/tmp"})
        if (QFileInfo(QLatin1String(shared)).isWritable())
            return QLatin1String(shared) + QStringLiteral("/print-scheduler-XXXXXX");
    return QDir::tempPath() + QStringLiteral("/print-scheduler-XXXXXX");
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

// Goes from the tools to the folders, the configuration, the process and last the first answer,
// since each step needs the one before. The first failure ends it with a message.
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
    for (const char* sub : {"root/ppd", "state", "cache", "spool", "tmp", "log", "drivers", "out"})
        QDir().mkpath(d + QLatin1Char('/') + QLatin1String(sub));
    // The filters run as the scheduler's own user: their temporary files
    // and the raster queues' output are theirs to write.
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // QTemporaryDir makes its folder for the owner alone. Others get leave to enter and read it
    // here, or the filters could not reach tmp and out below, which they may also write.
    QFile::setPermissions(d, everyone & ~(QFile::WriteGroup | QFile::WriteOther));
    QFile::setPermissions(d + QStringLiteral("/tmp"), everyone);
    QFile::setPermissions(d + QStringLiteral("/out"), everyone);
    // The other methods rely on these settings. PreserveJobFiles keeps the file that
    // spooledDocument() points to, PreserveJobHistory keeps finished jobs visible to jobs(),
    // FileDevice allows the file: devices of addQueue(), and the open policy lets lpadmin work
    // without a password. Listening on the socket alone keeps it apart from a system scheduler.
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
    // With -f cupsd stays in the foreground, so m_scheduler is the daemon itself and stop() can
    // end it.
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
    // A single attempt is limited to one second; qWaitFor() repeats it and keeps the event loop
    // running in between.
    if (!QTest::qWaitFor(answers, waitMs))
        return QStringLiteral("the private scheduler does not answer: ") + QString::fromUtf8(m_scheduler.readAll());
    return {};
}

void PrintScheduler::stop()
{
    // A polite end comes first, so that cupsd can shut down its own children; it is killed only if
    // it outlasts the wait.
    if (m_scheduler.state() != QProcess::NotRunning) {
        m_scheduler.terminate();
        if (!m_scheduler.waitForFinished(waitMs)) {
            m_scheduler.kill();
            m_scheduler.waitForFinished(waitMs);
        }
    }
    // A null name returns the CUPS library to its default server. The setting belongs to the whole
    // process and would otherwise keep naming a socket that is gone.
    cupsSetServer(nullptr);
}

bool PrintScheduler::run(const QString& name, const QStringList& args)
{
    const QString program = tool(name);
    if (program.isEmpty())
        return false;
    QProcess p;
    // The socket path stands in for a host name after -h, so the tool talks to this scheduler and
    // not the system's.
    p.start(program, QStringList{QStringLiteral("-h"), m_socket} + args);
    const bool ran = p.waitForFinished(waitMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ran)
        qWarning().noquote() << name << args.join(QLatin1Char(' ')) << QString::fromUtf8(p.readAllStandardError());
    return ran;
}

QString PrintScheduler::rasterOutput(const QString& queue) const
{
    return m_dir.filePath(QStringLiteral("out/") + queue);
}

// Without a raster driver the printed bytes go to /dev/null, and the spooled document is what can
// be read back. A raster queue writes to the file that rasterOutput() names.
bool PrintScheduler::addQueue(const QString& name, const TestDriver* driver, const QStringList& options)
{
    QString device = QStringLiteral("file:///dev/null");
    if (driver && driver->raster) {
        // The file is made beforehand and opened to everyone because the scheduler writes it as
        // another user. Opening it also empties what an earlier queue of the same name left.
        QFile out(rasterOutput(name));
        if (!out.open(QIODevice::WriteOnly))
            return false;
        out.close();
        out.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
                           | QFile::WriteOther);
        device = QStringLiteral("file://") + out.fileName();
    }
    // The place of -E matters: after -p it enables the queue and lets it accept jobs, while before
    // it lpadmin would take it as a demand for encryption.
    QStringList args{QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), device};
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
    // Connects to the server that start() set for the process. An empty list can therefore mean no
    // connection as well as no jobs.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, waitMs, nullptr);
    if (!http)
        return out;
    cups_job_t* list = nullptr;
    // The 0 asks for the jobs of all users, and CUPS_WHICHJOBS_ALL includes finished ones, which
    // waitCompleted() needs. On an error n is -1 and the loop does not run.
    const int n = cupsGetJobs2(http, &list, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < n; ++i)
        out.append({list[i].id, QString::fromUtf8(list[i].title), int(list[i].state)});
    cupsFreeJobs(n, list);
    httpClose(http);
    std::sort(out.begin(), out.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return out;
}

// Adds the queue twice: first with "everywhere", which makes the scheduler ask the printer what it
// can do, then with the edited copy of the driver it made. The printer must already be running, as
// its address holds the port chosen at its start.
bool PrintScheduler::addDriverlessQueue(const QString& name, const DriverlessPrinter& printer)
{
    if (!run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), printer.uri(),
                                         QStringLiteral("-m"), QStringLiteral("everywhere")}))
        return false;
    // The scheduler makes the driver a moment later. The printer takes PWG
    // raster, and Apple raster too, which the scheduler would choose but
    // the filters of this system do not make.
    QFile made(m_dir.filePath(QStringLiteral("root/ppd/%1.ppd").arg(name)));
    if (!QTest::qWaitFor([&] { return made.exists(); }, waitMs) || !made.open(QIODevice::ReadOnly))
        return false;
    QString ppd = QString::fromUtf8(made.readAll());
    ppd.replace(QStringLiteral("image/urf image/urf"), QStringLiteral("image/pwg-raster image/pwg-raster"));
    const QString file = QStringLiteral("drivers/%1.ppd").arg(name);
    return write(file, ppd)
        && run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-P"), m_dir.filePath(file)});
}

bool PrintScheduler::waitCompleted(const QString& queue, int job) const
{
    int state = 0;
    // The state read is the answer: a job still pending at the bound is not completed.
    (void)QTest::qWaitFor(
        [&] {
            for (const Job& j : jobs(queue))
                if (j.id == job)
                    state = j.state;
            // Canceled, aborted and completed are the highest job states, so a job that ends badly
            // stops the wait at once and returns false below. A job that is not listed leaves
            // state at 0 and uses up the full 30 seconds.
            return state >= IPP_JSTATE_CANCELED;
        },
        waitMs * 2);
    return state == IPP_JSTATE_COMPLETED;
}

QString PrintScheduler::spooledDocument(int job) const
{
    // The job number is padded to five digits and 001 is the job's first document: job 7 is
    // "spool/d00007-001".
    return m_dir.filePath(QStringLiteral("spool/d%1-001").arg(job, 5, 10, QLatin1Char('0')));
}

// Reads the first page of a raster file into 8-bit gray, 0 being black. A missing file, more than
// one colour or another depth than 1 or 8 bits gives a null image.
QImage rasterPage(const QString& path)
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY);
    if (fd < 0)
        return {};
    QImage picture;
    cups_raster_t* raster = cupsRasterOpen(fd, CUPS_RASTER_READ);
    cups_page_header2_t h;
    // The order of these tests matters: h has no values until the header has been read.
    if (raster && cupsRasterReadHeader2(raster, &h) && h.cupsNumColors == 1
        && (h.cupsBitsPerPixel == 1 || h.cupsBitsPerPixel == 8)) {
        // Ink (K) counts up from white; light (W, gray) up from black.
        const bool ink = h.cupsColorSpace == CUPS_CSPACE_K;
        picture = QImage(int(h.cupsWidth), int(h.cupsHeight), QImage::Format_Grayscale8);
        // A line's length comes from the header, as it may be padded beyond the page's width.
        QByteArray line(int(h.cupsBytesPerLine), '\0');
        for (unsigned y = 0; y < h.cupsHeight; ++y) {
            if (cupsRasterReadPixels(raster, reinterpret_cast<unsigned char*>(line.data()), h.cupsBytesPerLine)
                != h.cupsBytesPerLine) {
                // A page cut short gives no picture at all, so it cannot pass for one that is
                // white at the bottom.
                picture = {};
                break;
            }
            uchar* out = picture.scanLine(int(y));
            for (unsigned x = 0; x < h.cupsWidth; ++x) {
                const auto byte = uchar(line[int(h.cupsBitsPerPixel == 1 ? x / 8 : x)]);
                // The leftmost dot is the highest bit. Dot 10 sits in byte 1, shifted down by 7 -
                // 2 = 5; a set bit becomes 255, which ink then turns into 0, black.
                const int value = h.cupsBitsPerPixel == 1 ? ((byte >> (7 - x % 8)) & 1) * 255 : byte;
                out[x] = uchar(ink ? 255 - value : value);
            }
        }
    }
    // Closing the raster stream leaves the descriptor open, so it is closed separately, after the
    // stream that reads from it.
    if (raster)
        cupsRasterClose(raster);
    ::close(fd);
    return picture;
}

QStringList barcodesOf(const QImage& picture)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dots.png"));
    // A null picture ends here with an empty list, the same result as a picture without symbols.
    if (picture.isNull() || !picture.save(file))
        return {};
    return barcodesInPicture(file);
}

DriverlessPrinter::~DriverlessPrinter()
{
    // The printer is a client of the bus, so it goes first.
    stop();
    if (m_bus.state() != QProcess::NotRunning) {
        m_bus.terminate();
        m_bus.waitForFinished(waitMs);
    }
}

QString DriverlessPrinter::start()
{
    const QString eve = tool(QStringLiteral("ippeveprinter"));
    const QString busDaemon = tool(QStringLiteral("dbus-daemon"));
    if (eve.isEmpty() || busDaemon.isEmpty())
        return QStringLiteral("ippeveprinter or dbus-daemon is missing (scripts/setup installs them)");
    if (!m_dir.isValid())
        return QStringLiteral("no folder for the printer");
    const QString d = m_dir.path();
    QDir().mkpath(d + QStringLiteral("/jobs"));
    // It announces itself through the service discovery daemon of the
    // system bus, and starts only with a bus to talk to: one of its own,
    // with no daemon behind it, so it announces nothing.
    QFile bus(m_dir.filePath(QStringLiteral("bus.conf")));
    QFile attributes(m_dir.filePath(QStringLiteral("printer.conf")));
    // Sizes are in hundredths of a millimetre: 4 by 6 inches is 101.6 by 152.4 mm, hence 10160 by
    // 15240. The custom range appears in both the keywords and the collection, so 104.14 mm there
    // and 10414 here have to change together.
    const bool written = bus.open(QIODevice::WriteOnly)
        && bus.write(QStringLiteral("<busconfig><type>system</type><listen>unix:path=%1/bus</listen><auth>EXTERNAL</auth>"
                                    "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                    "<allow eavesdrop=\"true\"/><allow own=\"*\"/><allow user=\"*\"/></policy></busconfig>\n")
                         .arg(d)
                         .toUtf8())
            > 0
        && attributes.open(QIODevice::WriteOnly)
        && attributes.write(
               "ATTR keyword media-supported oe_4x6-label_4x6in,custom_min_25.4x12.7mm,custom_max_104.14x2540mm\n"
               "ATTR keyword media-default oe_4x6-label_4x6in\n"
               "ATTR collection media-size-supported {MEMBER integer x-dimension 10160 MEMBER integer y-dimension 15240},"
               "{MEMBER rangeOfInteger x-dimension 2540-10414 MEMBER rangeOfInteger y-dimension 1270-254000}\n"
               "ATTR integer media-left-margin-supported 0\nATTR integer media-right-margin-supported 0\n"
               "ATTR integer media-top-margin-supported 0\nATTR integer media-bottom-margin-supported 0\n"
               "ATTR resolution printer-resolution-supported 203dpi\nATTR resolution printer-resolution-default 203dpi\n"
               "ATTR resolution pwg-raster-document-resolution-supported 203dpi\n"
               "ATTR keyword pwg-raster-document-type-supported black_1,sgray_8\n"
               "ATTR keyword print-color-mode-supported monochrome\nATTR keyword print-color-mode-default monochrome\n")
            > 0;
    // Closing writes out what is still buffered, before the two programs read these files.
    bus.close();
    attributes.close();
    if (!written)
        return QStringLiteral("the printer's configuration could not be written");
    m_bus.start(busDaemon, {QStringLiteral("--nofork"), QStringLiteral("--config-file=") + bus.fileName()});
    const QString socket = d + QStringLiteral("/bus");
    // A started process may not be listening yet; the socket file shows that the bus is ready for
    // the printer.
    if (!m_bus.waitForStarted(waitMs) || !QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, waitMs))
        return QStringLiteral("the printer's bus did not start");
    {
        // Port 0 lets the system pick a free one. The block ends the listening, so that the
        // printer can take the port itself.
        QTcpServer free;
        if (!free.listen(QHostAddress::LocalHost, 0))
            return QStringLiteral("no free port");
        m_port = free.serverPort();
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only the child process gets this address; the test's own environment keeps the system's bus.
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=") + socket);
    m_printer.setProcessEnvironment(env);
    m_printer.setProcessChannelMode(QProcess::MergedChannels);
    // A job is done once its command has run: printing takes no time of
    // its own, and the raster stays in the folder.
    m_printer.start(eve, {QStringLiteral("-r"), QStringLiteral("off"), QStringLiteral("-p"), QString::number(m_port),
                          QStringLiteral("-c"), QStringLiteral("/bin/true"), QStringLiteral("-d"), d + QStringLiteral("/jobs"),
                          QStringLiteral("-k"), QStringLiteral("-a"), attributes.fileName(), QStringLiteral("Label 203")});
    if (!m_printer.waitForStarted(waitMs))
        return QStringLiteral("ippeveprinter did not start");
    const auto answers = [&] {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        return s.waitForConnected(1000);
    };
    if (!QTest::qWaitFor(answers, waitMs))
        return QStringLiteral("the printer does not answer: ") + QString::fromUtf8(m_printer.readAll());
    return {};
}

void DriverlessPrinter::stop()
{
    if (m_printer.state() != QProcess::NotRunning) {
        // Killed outright, then waited for; the bus keeps running until the destructor.
        m_printer.kill();
        m_printer.waitForFinished(waitMs);
    }
}

QString DriverlessPrinter::uri() const
{
    return QStringLiteral("ipp://127.0.0.1:%1/ipp/print").arg(m_port);
}

int DriverlessPrinter::documents() const
{
    // Counts the kept raster files, so the number grows with the documents received and not with
    // the pages.
    return int(QDir(m_dir.filePath(QStringLiteral("jobs"))).entryList({QStringLiteral("*.pwg")}, QDir::Files).size());
}

QString DriverlessPrinter::lastDocument() const
{
    // Named after the printer's job number: "12-label.pwg".
    QString last;
    int newest = 0;
    for (const QFileInfo& f : QDir(m_dir.filePath(QStringLiteral("jobs"))).entryInfoList({QStringLiteral("*.pwg")}, QDir::Files)) {
        const int job = f.fileName().section(QLatin1Char('-'), 0, 0).toInt();
        // Compared as numbers, since by name "9-label.pwg" would come after "12-label.pwg". A name
        // without a leading number reads as 0 and is passed over; with no files the result is
        // empty.
        if (job > newest) {
            newest = job;
            last = f.filePath();
        }
    }
    return last;
}

} // namespace support
