#include "ui/shell/languageswitch.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

namespace languageswitch {

namespace {

// Qt's translations of its standard dialogs (the file picker, the message
// boxes' buttons), English as well; one at a time.
void installQtTranslations(const QString& code)
{
    static QTranslator* installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        installed = translator;
    } else {
        delete translator; // not shipped on this system: the standard dialogs stay in English
    }
}

} // namespace

QString apply(const texts::Locale& locale)
{
    const QString code = texts::isSupported(locale) ? locale.languageCode : QStringLiteral("ar");
    texts::load(texts::Locale{code, {}});
    installQtTranslations(code);
    QApplication::setLayoutDirection(pos::isaAr() ? Qt::RightToLeft : Qt::LeftToRight);

    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        // A widget without a locale of its own takes the new default.
        if (!window->testAttribute(Qt::WA_SetLocale))
            window->unsetLocale();
    }
    // Installing a translator posts a language change to every window; send
    // it now instead, so that every widget re-reads its texts once and before
    // this returns. Each widget passes the event on to its children.
    QCoreApplication::removePostedEvents(nullptr, QEvent::LanguageChange);
    QEvent change(QEvent::LanguageChange);
    for (QWidget* window : windows)
        QCoreApplication::sendEvent(window, &change);
    return code;
}

} // namespace languageswitch
