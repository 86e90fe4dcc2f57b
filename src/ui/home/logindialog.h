#pragma once

#include "base/cipher.h"
#include "data/row.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class SqlDb;

// The login dialog of the home screen. It holds the screen until a login
// succeeds: neither Escape nor a click beside it closes it. On a data file
// without users it can be closed, since nobody could log in.
class LoginDialog : public QDialog {
    Q_OBJECT
public:
    // `users`: the rows of `artists` read when the dialog opens;
    // `userName`: the name typed at an earlier opening on the same screen.
    LoginDialog(SqlDb& db, const securete::Cipher& cipher, const Rows& users, const QString& userName,
                QWidget* parent = nullptr);

    QString userName() const;

    // The login button: checks the fields, then the credentials.
    void login();

    // A word to the user above the fields (what changed since the last
    // version, ...).
    void showNotice(const QString& text);

Q_SIGNALS:
    void userNameEdited(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void chooseUser(int index);
    void showErrorDialog(const QString& message);
    // The wait the typed user's next attempt faces, on the card itself and
    // counted down each second; hidden when there is none.
    void showWait();
    void togglePasswordShown();

    SqlDb& m_db;
    securete::Cipher m_cipher;
    Rows m_users;
    QLabel* m_notice = nullptr;
    QComboBox* m_picker = nullptr;
    QLineEdit* m_userName = nullptr;
    QLineEdit* m_password = nullptr;
    QAction* m_eye = nullptr;
    QPushButton* m_loginButton = nullptr;
    QLabel* m_wait = nullptr;
    QTimer* m_waitTimer = nullptr;
    int m_chosenIndex = -1;
    bool m_hidePassword = true;
};
