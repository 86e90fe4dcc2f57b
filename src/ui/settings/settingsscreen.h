#pragma once

#include "domain/settings/settingsform.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <optional>

class CustomSwitch;
class ImagePickerBox;
class PageBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The shop's settings page: the shop's identity, currency, decimal places,
// tax identifiers, logo and stamp, option and alert switches, saved together
// by its button; and three choices of this workstation that act at once or
// through its preferences: the language (which restarts the shell), the page
// opened after login, and starting with the system. Save stays off until
// both settings rows have been read, so a save can never write the page's
// empty defaults over them.
class SettingsScreen : public QWidget {
    Q_OBJECT
public:
    // `startPages`: the nine start-page names, in the order of `initalpage`.
    explicit SettingsScreen(const QStringList& startPages, QWidget* parent = nullptr);

    bool loaded() const { return m_form.has_value(); }
    QString languageCode() const { return m_languageCode; }
    bool switchValue(const QString& key) const;
    // The switch's row, as a tap inverts it.
    void toggleSwitch(const QString& key);

    // Reads the rows and the workstation's choices and shows them.
    void setida();
    void _realsaveSettings();

private:
    QWidget* buildColumn1();
    QWidget* buildColumn2();
    QWidget* buildColumn3();
    QWidget* section(const QString& title, const QList<QWidget*>& rows);
    // A field or drop-down with its label above it.
    QWidget* labelledRow(const QString& label, QWidget* control);
    QWidget* switchRow(const QString& key, const QString& label);
    QWidget* autostartRow();
    void changeAutostart(bool on);
    void changeLanguage(int index);
    void showLoadFailure(const QString& text);
    // The page's fields into the form's values.
    void gather();

    QStringList m_startPages;
    std::optional<settings::SettingsForm> m_form;
    QString m_languageCode = QStringLiteral("ar");

    PageBar* m_bar = nullptr;
    QPushButton* m_save = nullptr;
    QLabel* m_loadFailure = nullptr;
    QComboBox* m_language = nullptr;
    QHash<QString, QLineEdit*> m_fields;  // by column
    QComboBox* m_numpart = nullptr;
    ImagePickerBox* m_logo = nullptr;
    ImagePickerBox* m_stamp = nullptr;
    QHash<QString, CustomSwitch*> m_switches;  // by switch key
    CustomSwitch* m_autostart = nullptr;
    QComboBox* m_startPage = nullptr;
};
