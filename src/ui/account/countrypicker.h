#pragma once

#include "domain/account/signupform.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QListWidget;

// The country list of the registration: a search field over the countries
// with their flags and dialling codes.
class CountryPicker : public QDialog {
    Q_OBJECT
public:
    CountryPicker(const QList<account::Country>& countries, QWidget* parent = nullptr);

    std::optional<account::Country> chosen() const { return m_chosen; }
    QListWidget* list() const { return m_list; }

    // The flag asset of a country code.
    static QString flagAsset(const QString& alpha2);

private:
    void fill(const QString& filter);

    QList<account::Country> m_all;
    QList<account::Country> m_shown;
    QLineEdit* m_search = nullptr;
    QListWidget* m_list = nullptr;
    std::optional<account::Country> m_chosen;
};
