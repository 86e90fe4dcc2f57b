#pragma once

#include <QString>
#include <QTemporaryDir>

namespace support {

// Points the preferences store at a new, empty file of its own for the life
// of the object, then back at the file used before.
class ScopedPreferences {
public:
    ScopedPreferences();
    ~ScopedPreferences();
    ScopedPreferences(const ScopedPreferences&) = delete;
    ScopedPreferences& operator=(const ScopedPreferences&) = delete;

    QString path() const;
    // The file as written so far.
    QByteArray bytes() const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

} // namespace support
