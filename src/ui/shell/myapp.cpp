#include "ui/shell/myapp.h"

#include "ui/shell/exitconfirmationobserver.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"

#include <QVBoxLayout>

MyApp::MyApp(QWidget* parent)
    : QWidget(parent)
    , m_navigator(new Navigator(this))
    , m_locale(QLocale::Arabic, QLocale::SaudiArabia)
{
    setObjectName(QStringLiteral("MyApp"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);

    ExitConfirmationObserver::attach(*m_navigator);
    connect(m_navigator, &Navigator::lastPagePopped, this, &MyApp::exitRequested);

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

void MyApp::setLocale(const QWidget* context, const QLocale& locale)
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
    if (!m_closeOwner || !m_closeHandler)
        return true;
    // The handler may replace itself; run a copy.
    const auto handler = m_closeHandler;
    handler();
    return false;
}

void MyApp::applyLocale(const QLocale& locale)
{
    m_locale = locale;
    const Qt::LayoutDirection direction = locale.textDirection();
    setLayoutDirection(direction);
    Q_EMIT localeChanged(locale);
}

void MyApp::loadLanguage()
{
    // The stored language is applied by the language switch of the texts;
    // until it runs the program shows in Arabic.
}
