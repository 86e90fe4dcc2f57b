#pragma once

#include <QFrame>
#include <QList>

class QLabel;
class QPushButton;
class QStackedWidget;

// The side drawer of the home screen: the user block on top (the logged-in
// user with a logout button, or the program's name with a login button) and
// the entries of homeentries::drawerEntries() below.
class HomeDrawer : public QFrame {
    Q_OBJECT
public:
    explicit HomeDrawer(QWidget* parent = nullptr);

    // Shows the user block for the current login state.
    void refreshHeader();
    QPushButton* entryButton(int index) const { return m_entries.value(index); }

Q_SIGNALS:
    void entryChosen(int index);
    void loginRequested();
    void logoutRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QStackedWidget* m_header = nullptr;
    QLabel* m_userName = nullptr;
    QPushButton* m_logout = nullptr;
    QPushButton* m_login = nullptr;
    QList<QPushButton*> m_entries;
};
