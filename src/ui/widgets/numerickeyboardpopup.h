#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

// The on-screen keypad with which an amount is typed by mouse or touch: ten
// digit keys, "Clear", "⌫", a close icon and "Done". It has no decimal
// point and no sign key. It edits nothing itself: every key calls one of the
// four callbacks given by the dialog that shows it, so one keypad serves any
// field. The client-debt payment of the counter and the supplier payment of
// the purchase screen show it beside their amount field.
class NumericKeyboardPopup : public QWidget {
    Q_OBJECT
public:
    // `onKeyPressed` gets the digit of the key, "0" to "9"; `onDone` runs for
    // the close icon and for "Done" alike. All four are required.
    NumericKeyboardPopup(std::function<void(const QString&)> onKeyPressed, std::function<void()> onBackspace,
                         std::function<void()> onClear, std::function<void()> onDone, QWidget* parent = nullptr);

    // The keypad in a modal bottom sheet over the window of `context`, typing
    // into `field`: a digit goes to the end of its text, "⌫" takes off the
    // last character and puts the caret at the end, "Clear" empties it; each
    // of them then calls `changed`, for the dialog to show the new amount.
    // The close icon and "Done" close the sheet. Returns once it is closed.
    static void showFor(QWidget* context, QLineEdit* field, const std::function<void()>& changed = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* digitKey(const QString& digit);
    QPushButton* actionKey(const QString& name, const QString& text, const QColor& colour, int fontPt);

    std::function<void(const QString&)> m_onKeyPressed;
    std::function<void()> m_onBackspace;
    std::function<void()> m_onClear;
    std::function<void()> m_onDone;
};
