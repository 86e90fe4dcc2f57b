#pragma once

#include <QAbstractButton>
#include <QFrame>
#include <QList>

class QLabel;
class QPushButton;
class QStackedWidget;

// One entry of the drawer: the icon in a light-blue box, the title, which
// breaks into as many lines as the drawer's width needs, and a chevron at
// the end; a thin divider above. A click, or Space while it has the focus,
// chooses it.
class DrawerEntryButton : public QAbstractButton {
    Q_OBJECT
public:
    DrawerEntryButton(const QIcon& icon, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QLabel* titleLabel() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void pointChevron();

    QLabel* m_title = nullptr;
    QLabel* m_chevron = nullptr;
};

// The side drawer of the home screen: the user block on top (the logged-in
// user with a logout button, or the program's name with a login button) and
// the entries of homeentries::drawerEntries() below.
class HomeDrawer : public QFrame {
    Q_OBJECT
public:
    explicit HomeDrawer(QWidget* parent = nullptr);

    // Shows the user block for the current login state.
    void refreshHeader();
    DrawerEntryButton* entryButton(int index) const { return m_entries.value(index); }

Q_SIGNALS:
    void entryChosen(int index);
    void loginRequested();
    void logoutRequested();

protected:
    void changeEvent(QEvent* event) override;
    // Shown again (the screen over it gone, a login made there meanwhile):
    // the user block says who is logged in now.
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();

    QStackedWidget* m_header = nullptr;
    QLabel* m_userName = nullptr;
    QPushButton* m_logout = nullptr;
    QPushButton* m_login = nullptr;
    QList<DrawerEntryButton*> m_entries;
};
