#pragma once

#include "base/texts/language.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class Navigator;

// The root view: what every screen shares through the view tree. It holds
// the navigator (with the exit confirmation of its last page), the current
// locale, and the handler of the window's close request. It starts in Arabic
// and takes the stored language as soon as the event loop runs.
class MyApp : public QWidget {
    Q_OBJECT
public:
    explicit MyApp(QWidget* parent = nullptr);
    ~MyApp() override;

    // The root view above `context`, or nullptr.
    static MyApp* of(const QWidget* context);
    // Sets the UI language of the running program; nothing happens when no
    // root view is above `context`.
    static void setLocale(const QWidget* context, const texts::Locale& locale);

    Navigator& navigator() const { return *m_navigator; }
    texts::Locale currentLocale() const { return m_locale; }

    // While a handler is set, a close request of the window runs it instead
    // of closing; the handler goes with `owner`. A later call replaces it, so
    // one request never opens two dialogs.
    void setCloseHandler(QObject* owner, std::function<void()> handler);
    // The window asks before it closes: true lets it close.
    bool allowClose();

Q_SIGNALS:
    void localeChanged(const texts::Locale& locale);
    // The user confirmed leaving the last page: the program ends.
    void exitRequested();

private:
    void applyLocale(const texts::Locale& locale);
    void loadLanguage();

    Navigator* m_navigator = nullptr;
    texts::Locale m_locale;
    QPointer<QObject> m_closeOwner;
    std::function<void()> m_closeHandler;
};
