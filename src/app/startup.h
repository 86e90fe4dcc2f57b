#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class MainWindow;
class SingleInstance;

// The program entry's preparation, before the event loop runs.
namespace startup {

struct Options {
    QString instanceId = QStringLiteral("custom_identifier");
};

struct Started {
    // Set when the program runs on; otherwise the start ended with exitCode.
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<SingleInstance> guard;
    int exitCode = 0;

    Started();
    Started(Started&&) noexcept;
    ~Started();
};

// The window title: "belvoqpos_sec Version  : " + version + " ".
QString windowTitle(const QString& version);

// Loads the configuration and the certificate, claims the single instance,
// and shows the main window sized to the primary display. A missing asset
// shows an error dialog and ends with code 1; a second instance hands its
// arguments over and ends with code 0.
Started start(const QStringList& arguments, const Options& options = {});

} // namespace startup
