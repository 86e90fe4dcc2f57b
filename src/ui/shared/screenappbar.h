#pragma once

#include <QWidget>

#include <functional>

class AdvancedButton;
class QLabel;
class QTimer;
class QToolButton;

// The app bar of a selling or buying screen: the back arrow, then from the
// start edge a running clock, the F1 and F2 buttons, the title, the F3 to
// F5 buttons, and the screen's menu at the end.
class ScreenAppBar : public QWidget {
    Q_OBJECT
public:
    // The caption of a function key's button (1 to 5), in the current
    // language.
    using KeyText = std::function<QString(int number)>;

    // `name` starts the object names of the bar ("<name>AppBar"), its
    // title ("<name>Title") and its menu button ("<name>MenuButton").
    ScreenAppBar(const QString& name, KeyText keyText, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QToolButton* menuButton() const { return m_menu; }

Q_SIGNALS:
    void backTapped();
    // 1 to 5: the button of that function key.
    void functionKeyTapped(int number);
    void menuTapped();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void tick();
    void pointBackArrow();

    QToolButton* m_back = nullptr;
    QLabel* m_clock = nullptr;
    QLabel* m_title = nullptr;
    AdvancedButton* m_keys[5] = {};
    QToolButton* m_menu = nullptr;
    QTimer* m_clockTimer = nullptr;
    KeyText m_keyText;
};
