#pragma once

#include "base/result.h"

#include <QObject>

// The three cash-box switches of the workstation, kept in the preferences:
// `isOn` sales and client amounts go into the cash box, `isOn1` purchase and
// supplier amounts come out of it, `isOn2` expenses come out of it. One
// object for the whole program; screens read it and reload on changed().
class SwitchProvider : public QObject {
    Q_OBJECT
public:
    // The one object, made (and loaded) at its first use.
    static SwitchProvider& instance();

    SwitchProvider();

    bool isOn() const { return m_isOn; }
    bool isOn1() const { return m_isOn1; }
    bool isOn2() const { return m_isOn2; }

    // Reads the three switches (absent means off), then notifies once.
    void loadSavedData();
    // Each sets its switch to the given value at once, stores it, then
    // notifies. A store that cannot be written gives `preferencesNotWritten`:
    // the value holds for this run only, and the caller says so.
    Status toggleSwitch(bool value);
    Status toggleSwitch1(bool value);
    Status toggleSwitch2(bool value);

Q_SIGNALS:
    void changed();

private:
    Status store(bool& field, const QString& key, bool value);

    bool m_isOn2 = false;
    bool m_isOn = false;
    bool m_isOn1 = false;
};
