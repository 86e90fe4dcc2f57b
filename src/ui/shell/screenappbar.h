#pragma once

#include "ui/widgets/digitalclock.h"

#include <QWidget>

#include <functional>

class AdvancedButton;
class QLabel;
class QToolButton;

// How a screen's app bar is made: the look of its clock, and whether the
// F5 button sits in a holder that can take the keyboard focus (without
// pressing the button) for the screen to give it the focus.
struct ScreenAppBarOptions {
    DigitalClock::Look clock;
    bool f5FocusHolder = false;
};

// The app bar of a selling or buying screen: the back arrow, then from the
// start edge a running clock, the F1 and F2 buttons, the title, the F3 to
// F5 buttons, and the screen's menu at the end.
class ScreenAppBar : public QWidget {
    Q_OBJECT
public:
    // The caption of a function key's button (1 to 5), in the current
    // language.
    using KeyText = std::function<QString(int number)>;

    using Options = ScreenAppBarOptions;

    // `name` starts the object names of the bar ("<name>AppBar"), its
    // title ("<name>Title") and its menu button ("<name>MenuButton").
    ScreenAppBar(const QString& name, KeyText keyText, QWidget* parent = nullptr, Options options = {});

    void setTitle(const QString& title);
    QToolButton* menuButton() const { return m_menu; }
    DigitalClock* clock() const { return m_clock; }
    // The F5 button's focus holder; none unless asked for.
    QWidget* f5FocusHolder() const { return m_f5Holder; }

Q_SIGNALS:
    void backTapped();
    // 1 to 5: the button of that function key.
    void functionKeyTapped(int number);
    void menuTapped();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslate();
    void pointBackArrow();
    // The keys' captions on one line each when the bar holds them and the
    // title on at most two lines; on two lines each otherwise.
    void fitCaptions();
    void setTitlePoints(int points);
    int titleRoom() const;

    QToolButton* m_back = nullptr;
    DigitalClock* m_clock = nullptr;
    QWidget* m_f5Holder = nullptr;
    QLabel* m_title = nullptr;
    int m_titlePoints = 0;
    AdvancedButton* m_keys[5] = {};
    QToolButton* m_menu = nullptr;
    KeyText m_keyText;
};
