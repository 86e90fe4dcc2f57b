/*
 * Runs the start-up work as a queue of tasks, one per turn of the event loop, behind a page with a
 * picture and a spinner. Failures of the data steps gather in m_failures while the queue goes on.
 * The page is left once the queue is done and the minimum show time is over; both ends call
 * finishIfReady(), in either order. Failures are shown in a message box first, and closing it
 * leads on to the home screen. Just before that change, the check of the whole data file is
 * started if it is due.
 */
#include "ui/shell/splashscreen.h"

#include "base/assets.h"
#include "base/texts/languagemanager.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "data/startup/seeds.h"
#include "data/wholefilecheck.h"
#include "platform/imagefolder.h"
#include "platform/printing/printerapp.h"
#include "platform/printing/printprefs.h"
#include "ui/shell/languageswitch.h"
#include "ui/shell/myapp.h"
#include "ui/shell/screens.h"

#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using namespace std::chrono_literals;

constexpr auto minimumShowTime = 5s;
constexpr QRgb background = 0xFF4997E6;

// The splash picture and the default logo of a new file.
const QString splashPicture = QStringLiteral("assets/un.png");
const QString defaultLogo = QStringLiteral("assets/Un.png");

QByteArray assetBytes(const QString& name)
{
    QFile f(assets::path(name));
    // A missing or unreadable asset gives empty bytes, which callers treat as "no picture".
    if (f.fileName().isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Applies a language to the root view, which switches every text of the
// program; a splash shown outside a root view switches the texts alone.
void applyLanguage(const QWidget* context, const texts::Locale& locale)
{
    if (MyApp::of(context))
        MyApp::setLocale(context, locale);
    else
        languageswitch::apply(locale);
}

// A white circle that turns without end.
class Spinner : public QWidget {
public:
    explicit Spinner(QWidget* parent)
        : QWidget(parent)
        , m_timer(new QTimer(this))
    {
        setFixedSize(40, 40);
        m_timer->setInterval(16);
        connect(m_timer, &QTimer::timeout, this, [this] {
            // 6 degrees every 16 ms make 60 steps a turn, so about one second. The timer shares
            // the thread with the tasks, so the circle stands still while a task runs.
            m_angle = (m_angle + 6) % 360;
            update();
        });
        m_timer->start();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        // The 4-pixel inset keeps the 4-pixel pen, half of which lies outside the arc's line,
        // within the widget.
        const QRectF box = QRectF(rect()).adjusted(4, 4, -4, -4);
        // QPainter counts in sixteenths of a degree, anticlockwise; the minus sign turns the arc
        // clockwise. The span of 270 * 16 leaves a quarter of the circle open.
        p.drawArc(box, -m_angle * 16, 270 * 16);
    }

private:
    QTimer* m_timer;
    int m_angle = 0;
};

} // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : SplashScreen(minimumShowTime, parent)
{
}

SplashScreen::SplashScreen(std::chrono::milliseconds minimumShow, QWidget* parent)
    : QWidget(parent)
    , m_minimumShow(minimumShow)
{
    setObjectName(QStringLiteral("SplashScreen"));
    build();
    prepareTasks();
    // The minimum show time starts here, before the first task, so the tasks' own time counts
    // towards it.
    _performFunction();
    // The first task starts once the page is on screen.
    QTimer::singleShot(0, this, &SplashScreen::runNextTask);
}

SplashScreen::~SplashScreen() = default;

QString SplashScreen::imageToBase64()
{
    const QByteArray bytes = assetBytes(defaultLogo);
    // The null string returned here is what getimage() tests for.
    if (bytes.isEmpty())
        return {};
    return QString::fromLatin1(bytes.toBase64());
}

void SplashScreen::build()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(background));
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->addStretch();

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("splashPicture"));
    picture->setFixedHeight(200);
    picture->setAlignment(Qt::AlignCenter);
    QPixmap pixmap;
    pixmap.loadFromData(assetBytes(splashPicture));
    if (!pixmap.isNull())
        picture->setPixmap(pixmap.scaledToHeight(200, Qt::SmoothTransformation));
    else
        qWarning() << "splash picture missing:" << splashPicture;
    column->addWidget(picture);

    auto* name = new QLabel(QStringLiteral("BelvoqPOS"), this);
    name->setObjectName(QStringLiteral("productName"));
    name->setFixedHeight(200);
    name->setAlignment(Qt::AlignCenter);
    QFont font = name->font();
    font.setPointSize(24);
    font.setBold(true);
    name->setFont(font);
    QPalette text = name->palette();
    text.setColor(QPalette::WindowText, Qt::black);
    name->setPalette(text);
    column->addWidget(name);

    column->addSpacing(20);
    column->addWidget(new Spinner(this), 0, Qt::AlignHCenter);
    column->addStretch();
}

// One task after the other, each to its end; the event loop runs between
// two tasks so that the page keeps turning.
void SplashScreen::prepareTasks()
{
    // The logo must be loaded before seedSettings() hands it on, and the saved language is applied
    // before the data steps run.
    m_tasks << [this] { getimage(); } << [this] { applySavedLanguage(); };
    for (const startup::Step& step : startup::dataSteps(QString())) {
        // This step's own run function isn't used. seedSettings() does its work with the logo, and
        // two more tasks that follow it are queued at the same place in the order.
        if (step.name == QLatin1String("ss")) {
            m_tasks << [this] { seedSettings(); } << [this] { restorePrinters(); } << [this] { gets(); };
            continue;
        }
        // The step is copied into the task, because the list it comes from is gone by the time the
        // task runs.
        m_tasks << [this, step] { runDataStep(step); };
    }
    // After the seeds, so that a new file reads the decimal places it was given.
    m_tasks << [this] { loadDecimalPlaces(); } << [this] { loadImagesPath(); };
}

void SplashScreen::runNextTask()
{
    if (m_nextTask < m_tasks.size()) {
        // The index moves on before the task runs, and the next call is posted after the task
        // returns, so two tasks can't overlap. With 10 tasks, the eleventh call finds none left
        // and ends the queue.
        m_tasks.at(m_nextTask++)();
        QTimer::singleShot(0, this, &SplashScreen::runNextTask);
        return;
    }
    m_tasksFinished = true;
    // Sent when the queue ends, whether or not steps failed and even if the minimum time is still
    // running.
    Q_EMIT tasksDone();
    finishIfReady();
}

void SplashScreen::getimage()
{
    m_logoText = imageToBase64();
    if (m_logoText.isNull())
        qWarning() << "default logo asset missing:" << defaultLogo;
}

void SplashScreen::applySavedLanguage()
{
    applyLanguage(this, LanguageManager::loadLanguage());
}

void SplashScreen::seedSettings()
{
    Status seeded = startup::ss(m_db, m_logoText);
    if (seeded)
        return;
    // The failure is kept for the report, and the program's texts fall back to the default
    // language.
    m_failures.append({QStringLiteral("ss"), seeded.failure()});
    applyLanguage(this, LanguageManager::defaultLocale());
}

void SplashScreen::runDataStep(const startup::Step& step)
{
    Status done = step.run(m_db);
    // A failed step doesn't stop the queue; the later ones still run.
    if (!done)
        m_failures.append({step.name, done.failure()});
}

void SplashScreen::restorePrinters()
{
    // A stored printer that cannot be read stays unset; the print settings
    // show it as not chosen.
    if (auto r = printerapp::getMapFromSharedPreferences(); !r)
        qWarning() << "invoice printer not restored:" << r.failure().detail;
    if (auto r = printerapp::getMapFromSharedPreferences2(); !r)
        qWarning() << "label printer not restored:" << r.failure().detail;
}

void SplashScreen::gets()
{
    printprefs::gets();
}

void SplashScreen::loadDecimalPlaces()
{
    // Without a settings row the decimal places keep their value.
    (void)startup::getNOP(m_db);
}

void SplashScreen::loadImagesPath()
{
    if (auto root = secure_folder::getiamgepath(); !root)
        qWarning() << "images folder unknown:" << root.failure().detail;
}

void SplashScreen::_performFunction()
{
    // A coarse timer may fire up to 5% early.
    QTimer::singleShot(m_minimumShow, Qt::PreciseTimer, this, [this] {
        m_minimumElapsed = true;
        finishIfReady();
    });
}

void SplashScreen::finishIfReady()
{
    // Tasks done after 2 s return here and the timer at 5 s goes on; tasks done after 8 s go on
    // themselves, the timer having returned at 5 s. The last two tests prevent a second page
    // change and a second report.
    if (!m_tasksFinished || !m_minimumElapsed || m_navigated || m_report)
        return;
    if (!m_failures.isEmpty()) {
        reportFailures();
        return;
    }
    _navigateToNextScreen();
}

void SplashScreen::reportFailures()
{
    QStringList reasons;
    for (const startup::StepFailure& f : std::as_const(m_failures)) {
        qWarning() << "start-time task failed:" << f.step << f.failure.detail;
        const QString reason = f.failure.userText();
        // Steps that fail for the same reason show its text once, while the log names each step.
        if (!reasons.contains(reason))
            reasons << reason;
    }
    m_report = new QMessageBox(QMessageBox::Warning, S::alert(),
                               S::startupRepairFailed() + QStringLiteral("\n\n") + reasons.join(QLatin1Char('\n')),
                               QMessageBox::Ok, this);
    m_report->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_report, &QMessageBox::finished, this, [this] {
        // The box deletes itself on closing, so the pointer is cleared first.
        m_report = nullptr;
        _navigateToNextScreen();
    });
    // open() returns at once; the page waits for the finished signal, not in this call.
    m_report->open();
}

void SplashScreen::_navigateToNextScreen()
{
    if (m_navigated)
        return;
    m_navigated = true;
    // Must come before the replacement, while window() still leads from this page to the window
    // that holds it.
    checkWholeFileWhenDue();
    screens::replace(this, ScreenId::ModernHomeScreen);
}

void SplashScreen::checkWholeFileWhenDue()
{
    // On the window, which outlives this page: the check may end after the
    // home screen is up.
    QPointer<QWidget> shown(window());
    wholefilecheck::startWhenDue(SqlDb::boundPath(), shown, [shown](const Status& checked) {
        // Only a failure with the key for a damaged file is shown; other failures of the check
        // pass silently. The pointer is empty if the window has been destroyed meanwhile. The
        // callback holds that pointer and not this page, which may be gone by then.
        if (checked || checked.failure().key != QLatin1String("dataFileDamaged") || !shown)
            return;
        qWarning().noquote() << "whole-file check:" << checked.failure().detail;
        auto* box = new QMessageBox(QMessageBox::Critical, S::alert(), S::dataFileDamaged(), QMessageBox::Ok, shown);
        box->setObjectName(QStringLiteral("dataFileDamaged"));
        box->setTextFormat(Qt::PlainText);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
}
