#pragma once

#include "base/texts/language.h"

#include <QList>
#include <QString>

// The UI language chosen on this workstation, kept as the bare code "ar",
// "en" or "fr" in preference `app_language`.
class LanguageManager {
public:
    LanguageManager() = delete;

    // en_US, ar_SA, fr_FR, in this order.
    static const QList<texts::Locale>& supportedLocales();
    // ar_SA: the language of a workstation that has not chosen one.
    static texts::Locale defaultLocale();

    // The stored language as one of the supported locales: the first whose
    // language code equals the stored text exactly (case included). Absent,
    // empty or any other value ("EN", "en_US", "de") gives ar_SA; the stored
    // value is left as it is.
    static texts::Locale loadLanguage();
    // Stores `code` under `app_language` and writes it to the file at once.
    static void saveLanguage(const QString& code);
};
