/*
 * Holds the page navigator and two things shared by the whole program: the current locale and the
 * answer to a close request. The constructor applies the default locale, pushes the first page and
 * queues the load of the stored language. Each locale change passes through applyLocale(), and
 * widgets reach this object by walking up their parents.
 */
#include "ui/shell/myapp.h"

#include "base/texts/languagemanager.h"
#include "ui/shell/exitconfirmationobserver.h"
#include "ui/shell/languageswitch.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"

#include <QTimer>
#include <QVBoxLayout>

MyApp::MyApp(QWidget* parent)
    : QWidget(parent)
    , m_navigator(new Navigator(this))
    , m_locale(LanguageManager::defaultLocale())
{
    setObjectName(QStringLiteral("MyApp"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);

    ExitConfirmationObserver::attach(*m_navigator);
    connect(m_navigator, &Navigator::lastPagePopped, this, &MyApp::exitRequested);

    // Comes before the first page is made, since that page reads its texts in its constructor.
    applyLocale(m_locale);
    m_navigator->push(screens::make(ScreenId::Newscreen));
    loadLanguage();
}

MyApp::~MyApp() = default;

MyApp* MyApp::of(const QWidget* context)
{
    for (const QWidget* w = context; w; w = w->parentWidget()) {
        if (auto* app = qobject_cast<MyApp*>(const_cast<QWidget*>(w)))
            return app;
    }
    return nullptr;
}

void MyApp::setLocale(const QWidget* context, const texts::Locale& locale)
{
    if (MyApp* app = of(context))
        app->applyLocale(locale);
}

void MyApp::setCloseHandler(QObject* owner, std::function<void()> handler)
{
    m_closeOwner = owner;
    m_closeHandler = std::move(handler);
}

bool MyApp::allowClose()
{
    // The QPointer turns null when the owner is destroyed, so the handler of a deleted owner is
    // not run and the window may close.
    if (!m_closeOwner || !m_closeHandler)
        return true;
    // The handler may replace itself; run a copy.
    const auto handler = m_closeHandler;
    handler();
    return false;
}

void MyApp::applyLocale(const texts::Locale& locale)
{
    m_locale = locale;
    languageswitch::apply(locale);
    Q_EMIT localeChanged(locale);
}

void MyApp::loadLanguage()
{
    // Not awaited: the first frames show in Arabic, then every screen
    // re-reads its texts in the stored language.
    QTimer::singleShot(0, this, [this] { applyLocale(LanguageManager::loadLanguage()); });
}
