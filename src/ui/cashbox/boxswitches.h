#pragma once

#include <QWidget>

class CustomSwitch;
class QLabel;

// The three switches of the cash box screen, each a label and an on/off
// switch showing the workstation's value (SwitchProvider): sales and client
// amounts into the box, purchase and supplier amounts out of it, expenses
// out of it. A tap changes nothing by itself: it asks first, and only the
// dialog's "save" turns the switch, which stores it for every screen. A
// value the preferences could not keep is reported in the red bar.
class BoxSwitches : public QWidget {
    Q_OBJECT
public:
    explicit BoxSwitches(QWidget* parent = nullptr);

    // 0 `isOn`, 1 `isOn1`, 2 `isOn2`.
    CustomSwitch* switchAt(int row) const { return m_switches[row]; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void ask(int row);
    void showValues();
    void retranslate();

    QLabel* m_labels[3] = {};
    CustomSwitch* m_switches[3] = {};
};
