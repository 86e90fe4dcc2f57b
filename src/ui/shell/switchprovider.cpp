/*
 * Keeps three on/off settings in memory and in the preferences. The first call of instance() makes
 * the object and loads it; each toggle then goes through store(), which sets the field, writes the
 * preference and emits changed().
 */
#include "ui/shell/switchprovider.h"

#include "base/prefs.h"

#include <QCoreApplication>

SwitchProvider& SwitchProvider::instance()
{
    // The first call has to come after the application object exists, or the provider gets no
    // parent to delete it.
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

Status SwitchProvider::toggleSwitch(bool value)
{
    return store(m_isOn, QStringLiteral("isOn"), value);
}

Status SwitchProvider::toggleSwitch1(bool value)
{
    return store(m_isOn1, QStringLiteral("isOn1"), value);
}

Status SwitchProvider::toggleSwitch2(bool value)
{
    return store(m_isOn2, QStringLiteral("isOn2"), value);
}

Status SwitchProvider::store(bool& field, const QString& key, bool value)
{
    field = value;
    prefs::setBoolean(key, value);
    Status saved = prefs::save();
    // Sent even when the save failed, since the field has its new value already.
    Q_EMIT changed();
    return saved;
}
