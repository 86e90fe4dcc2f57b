#pragma once

#include "base/cipher.h"
#include "ui/settings/userwidgets.h"

#include <QDialog>

class QPushButton;

// The dialogs of the users page's row buttons. None closes by a click
// outside it.
namespace userdialogs {

// The delete confirmation of a user: accepted by "حذف", rejected by "إلغاء".
QDialog* deleteConfirmation(QWidget* parent, const QString& name);

// The refusal to delete the only administrator; opens and returns at once.
QDialog* showDeleteRefusal(QWidget* parent);

} // namespace userdialogs

// The edit dialog of one user: the display name, the login name and a new
// password (empty keeps the stored one). Its save writes and closes; a
// refused change stays open with the reason under its field.
class UserEditDialog : public QDialog {
    Q_OBJECT
public:
    UserEditDialog(qint64 userId, const securete::Cipher& cipher, const QString& name, const QString& username,
                   QWidget* parent);

private:
    void save();

    qint64 m_userId;
    securete::Cipher m_cipher;
    userwidgets::Field m_name;
    userwidgets::Field m_username;
    userwidgets::Field m_password;
    QLabel* m_failure = nullptr;
    QPushButton* m_save = nullptr;
};
