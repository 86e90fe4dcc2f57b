#include "app/startup.h"

#include "app/dar.h"
#include "app/singleinstance.h"
#include "base/assets.h"
#include "base/config.h"
#include "base/texts/s.h"
#include "platform/autostartmanager.h"
#include "platform/getversion.h"
#include "platform/sslconfig.h"
#include "platform/update/updateflow.h"
#include "ui/screens/allscreens.h"
#include "ui/screens/defaulthooks.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/myapp.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/plaintext.h"

#include <QCoreApplication>
#include <QDebug>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace startup {
namespace {

constexpr int kFailedStart = 1;

void showStartError(const Failure& failure, const QStringList& looked)
{
    qWarning().noquote() << "start-up stopped:" << failure.key << failure.detail;
    QString text = failure.userText();
    if (!looked.isEmpty())
        text += QStringLiteral("\n\n") + looked.join(QLatin1Char('\n'));
    dialogs::showError(nullptr, S::startupErrorTitle(), text);
}

} // namespace

Started::Started() = default;
Started::Started(Started&&) noexcept = default;
Started::~Started() = default;

QString windowTitle(const QString& version)
{
    return QStringLiteral("belvoqpos_sec Version  : ") + version + QStringLiteral(" ");
}

Started start(const QStringList& arguments, const Options& options)
{
    Started started;
    plaintext::install();
    allscreens::install();

    if (const Status loaded = config::load(); !loaded.ok()) {
        showStartError(loaded.failure(), config::searchPaths());
        started.exitCode = kFailedStart;
        return started;
    }

    started.guard = std::make_unique<SingleInstance>(options.instanceId);
    if (!started.guard->claim(arguments)) {
        started.guard.reset();
        started.exitCode = 0;
        return started;
    }

    if (const Status trusted = sslconfig::loadProgramCertificate(); !trusted.ok()) {
        QStringList looked;
        for (const QString& root : assets::roots())
            looked << root + QStringLiteral("/lts.pem");
        showStartError(trusted.failure(), looked);
        started.exitCode = kFailedStart;
        return started;
    }

    const int width = int(dar::getscreenWidth());
    const int height = int(dar::getscreenHeight());
    auto window = std::make_unique<MainWindow>();
    window->setWindowTitle(windowTitle(getversion::getAppVersion()));
    window->setWindowState(Qt::WindowNoState);
    window->resize(width, height);
    window->setMinimumSize(width, height);
    window->show();
    window->activateWindow();
    window->setFocus();
    // The screen's size is meant for the whole window: once the window
    // manager has put its frame around it, the inside gives way to the frame,
    // so that the title bar does not push the bottom of every page off the
    // screen.
    // The frame is known a moment after the window shows; asked twice for a
    // slow window manager.
    const auto fitFrame = [w = window.get(), width, height] {
        const QMargins frame = w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
        if (frame.isNull())
            return;
        const QSize inside(width - frame.left() - frame.right(), height - frame.top() - frame.bottom());
        if (w->size() == inside)
            return;
        w->setMinimumSize(inside);
        w->resize(inside);
        w->move(w->screen()->geometry().topLeft());
    };
    QTimer::singleShot(200, window.get(), fitFrame);
    QTimer::singleShot(1000, window.get(), fitFrame);

    MainWindow* shown = window.get();
    QObject::connect(started.guard.get(), &SingleInstance::messageReceived, shown, [shown] { shown->bringToFront(); });
    QObject::connect(&shown->root(), &MyApp::exitRequested, shown, [] { QCoreApplication::exit(0); });

    AutoStartManager::initialize();
    homehooks::installDefaults();
    // An installer started by the previous run has done its work.
    update::removeOldDownloads(update::downloadsRoot());
    started.window = std::move(window);
    return started;
}

} // namespace startup
