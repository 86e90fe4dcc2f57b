#pragma once

#include "base/cipher.h"
#include "domain/account/userform.h"
#include "ui/settings/userwidgets.h"

#include <QWidget>

#include <optional>

class CustomSwitch;
class PageBar;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The users and security page: the add form and the two login switches of
// this workstation beside the list of users, whose rows open the permissions
// dialog, the edit dialog and the delete confirmation. While the data file
// holds users, only a logged-in administrator (as the file holds the user
// now) may see or change anything here, whatever the lock.
class UsersAndSecurityScreen : public QWidget {
    Q_OBJECT
public:
    explicit UsersAndSecurityScreen(QWidget* parent = nullptr);

    // Reads the users again and lays out one row per user.
    void updaterows();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildFormPanel();
    QWidget* buildListPanel();
    QWidget* buildUserRow(const account::ListedUser& user);
    void selectType(bool administrator);
    void add();
    void showAddRefusal(std::optional<account::AddRefusal> refusal);
    void openPermissions(qint64 userId, const QString& name);
    void openEdit(qint64 userId);
    void askDelete(qint64 userId, const QString& name);
    void deleteUser(qint64 userId);
    // Forgets the failed logins of a user's login name.
    void liftHold(const QString& username);
    // A login switch of this workstation: stored at once.
    void changeSwitch(CustomSwitch* sw, void (*store)(bool), bool on);
    bool permitted();
    // The shop's login lock, kept in the data file.
    void changeLock(bool on);
    // The administrator's move of the old users file (users whose login name
    // is here already stay out).
    void moveOldUsers();

    bool m_admitted = false;
    std::optional<securete::Cipher> m_cipher;
    bool m_administrator = false;

    PageBar* m_bar = nullptr;
    QWidget* m_formPanel = nullptr;
    QWidget* m_listPanel = nullptr;
    userwidgets::Field m_name;
    userwidgets::Field m_username;
    userwidgets::Field m_password;
    userwidgets::Field m_confirmation;
    QPushButton* m_plainOption = nullptr;
    QPushButton* m_adminOption = nullptr;
    QPushButton* m_add = nullptr;
    CustomSwitch* m_lock = nullptr;
    QLabel* m_typeError = nullptr;
    QPushButton* m_moveOld = nullptr;
    CustomSwitch* m_remember = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_listMessage = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
};
