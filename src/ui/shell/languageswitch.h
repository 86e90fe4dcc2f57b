#pragma once

#include "base/texts/language.h"

#include <QString>

// Switching the UI language of the running program.
//
// Every screen and dialog keeps the texts it shows in one member
// retranslate() that reads them from S, calls it once when it is built, and
// re-reads them when the language changes:
//
//     void changeEvent(QEvent* event) override
//     {
//         if (event->type() == QEvent::LanguageChange)
//             retranslate();
//         QWidget::changeEvent(event);
//     }
//
// apply() sends QEvent::LanguageChange to every widget, shown or hidden
// (screens under the top one included), once, before it returns.
namespace languageswitch {

// Makes the language of `locale` the UI language, as the root view does at
// start and when the settings screen picks a language:
// - the texts of S and the current locale name become those of the bare
//   language code ("ar", "en" or "fr", without the country); a language the
//   program does not offer gives Arabic;
// - the whole application is laid out right to left for Arabic, left to right
//   otherwise;
// - Qt's own texts of its standard dialogs and buttons are installed for
//   Arabic and French when the system has them (English needs none);
// - number and date widgets follow the language's Qt locale (Western digits
//   in every language);
// - every widget re-reads its texts (see above).
// Gives the language code applied.
QString apply(const texts::Locale& locale);

} // namespace languageswitch
