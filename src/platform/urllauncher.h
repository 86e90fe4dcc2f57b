#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

// Handing an address to the system: a web page to the browser, a messaging
// app's address to the app that registered its scheme. One launcher serves
// the run; tests put a recording one in its place.
namespace urllauncher {

class Launcher {
public:
    virtual ~Launcher() = default;
    // Whether the system has something that opens addresses of this kind.
    virtual bool canLaunch(const QUrl& url) = 0;
    // Hands the address over; false when the system refused it.
    virtual bool launch(const QUrl& url) = 0;
};

// The system's launcher: web addresses always open in the browser; another
// scheme opens when an application registered it (the user's URL protocols
// on Windows, the x-scheme-handler of the desktop elsewhere).
std::unique_ptr<Launcher> makeSystemLauncher();

// The launcher of the run: the system's until set.
Launcher& current();
// Puts `launcher` in place (the system's when none); gives the one before.
std::unique_ptr<Launcher> setLauncher(std::unique_ptr<Launcher> launcher);

// Opens the first of `urls` the launcher can open, in their order; gives the
// one opened, none when none could be.
std::optional<QUrl> launchFirst(const QList<QUrl>& urls);

// A stand-in that opens nothing: it answers by the schemes it is told it
// can open (a launch of any other scheme fails, as on a system without the
// program for it) and records every address asked about and every one
// launched.
class RecordingLauncher : public Launcher {
public:
    explicit RecordingLauncher(QStringList openableSchemes) : m_schemes(std::move(openableSchemes)) {}

    bool canLaunch(const QUrl& url) override;
    bool launch(const QUrl& url) override;

    const QList<QUrl>& asked() const { return m_asked; }
    const QList<QUrl>& launched() const { return m_launched; }

private:
    QStringList m_schemes;
    QList<QUrl> m_asked;
    QList<QUrl> m_launched;
};

} // namespace urllauncher
