#pragma once

#include "base/cipher.h"
#include "data/selsec.h"
#include "data/sqldb.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class CloseUpload;
class FeatureCard;
class HomeDrawer;
class LoginDialog;
class QLabel;
class QPushButton;
class QToolButton;

namespace pos {
// Set once any entry of the alert bell was chosen in this run; from then on
// the bell of every home screen shows no news.
inline int bellseen = 0;
} // namespace pos

// The home screen: the hub from which every main screen opens. Each new one
// loads the shop's name and the decimal places, makes sure the users tables
// exist (moving the old users file in) before the login flow reads them,
// logs the user in, takes over the window's close request and opens the
// start page once per run.
class ModernHomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit ModernHomeScreen(QWidget* parent = nullptr);
    ~ModernHomeScreen() override;

    // The login flow: keeps a login of this run, logs the remembered user
    // in again, or opens the login dialog.
    void ll();
    // Opens the start page once per run, behind its permission test.
    void navigate();

    // What the start-time alerts and the update check report.
    void addAlert(const QString& title);
    void setUpdateState(int state);

    QString storeName() const { return m_storeName; }
    std::optional<QString> storeImage() const { return m_storeImage; }
    QString dateText() const { return m_dateText; }
    const QStringList& alerts() const { return m_alerts; }
    int updateState() const { return m_updateState; }
    SqlDb& db() { return m_db; }

    // The close request of the window: asks to stay, to close, or to copy
    // the data online and close.
    void onWindowClose();
    CloseUpload* closeUpload() const { return m_upload; }

    void openDrawer();
    void closeDrawer();
    bool drawerOpen() const;

    FeatureCard* card(int index) const { return m_cards.value(index); }
    HomeDrawer* drawer() const { return m_drawer; }
    LoginDialog* loginDialog() const;

    // Whether the screen has been painted once: the start-time alerts wait
    // for it, so that the screen is on show before they read the file.
    bool painted() const { return m_painted; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void start();
    // Runs `work` once the screen has shown its first picture (or at once
    // when it has), or when it is hidden before it could.
    void afterFirstPaint(std::function<void()> work);
    void runAfterPaint();
    void loadStore();
    void refresh();
    void retranslate();
    QWidget* buildAppBar();
    QWidget* buildBody();
    QWidget* buildBottomBar();
    void tick();
    void tapCard(int index);
    void chooseEntry(int index);
    void chooseAlert(const QString& alert);
    void logout();
    void anyDesk();
    void placeDrawer();
    void refreshBell();
    void exitProgram();

    SqlDb m_db;
    std::optional<securete::Cipher> m_cipher;
    selsec::MoveReport m_moved;
    Failure m_cipherFailure;

    QString m_storeName;
    std::optional<QString> m_storeImage;
    QString m_dateText;
    QStringList m_alerts;
    int m_updateState = 0;
    QString m_appVersion;
    // The user name typed in the login dialog, kept for its next opening.
    QString m_userName;

    QPointer<LoginDialog> m_loginDialog;
    // Shown while the data file is known damaged, with the way out.
    QLabel* m_damaged = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_secondary = nullptr;
    QLabel* m_welcome = nullptr;
    QLabel* m_welcomeLine = nullptr;
    QToolButton* m_bell = nullptr;
    QLabel* m_clock = nullptr;
    QList<FeatureCard*> m_cards;
    HomeDrawer* m_drawer = nullptr;
    QPushButton* m_scrim = nullptr;
    QTimer m_clockTimer;
    CloseUpload* m_upload = nullptr;
    bool m_painted = false;
    std::function<void()> m_afterPaint;
};
