#include "ui/shell/switchprovider.h"

#include "base/prefs.h"

#include <QCoreApplication>

SwitchProvider& SwitchProvider::instance()
{
    static SwitchProvider* provider = [] {
        auto* p = new SwitchProvider;
        p->setParent(QCoreApplication::instance());
        p->loadSavedData();
        return p;
    }();
    return *provider;
}

SwitchProvider::SwitchProvider() = default;

void SwitchProvider::loadSavedData()
{
    m_isOn2 = prefs::booleanOr(QStringLiteral("isOn2"), false);
    m_isOn = prefs::booleanOr(QStringLiteral("isOn"), false);
    m_isOn1 = prefs::booleanOr(QStringLiteral("isOn1"), false);
    Q_EMIT changed();
}

void SwitchProvider::toggleSwitch(bool value)
{
    store(m_isOn, QStringLiteral("isOn"), value);
}

void SwitchProvider::toggleSwitch1(bool value)
{
    store(m_isOn1, QStringLiteral("isOn1"), value);
}

void SwitchProvider::toggleSwitch2(bool value)
{
    store(m_isOn2, QStringLiteral("isOn2"), value);
}

void SwitchProvider::store(bool& field, const QString& key, bool value)
{
    field = value;
    prefs::setBoolean(key, value);
    prefs::flush();
    Q_EMIT changed();
}
