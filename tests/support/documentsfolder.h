#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace support {

// Points the system's documents folder at a folder of the test's own for
// as long as it lives: a home of its own, without user-dirs settings.
class DocumentsFolder {
public:
    DocumentsFolder();
    ~DocumentsFolder();
    DocumentsFolder(const DocumentsFolder&) = delete;
    DocumentsFolder& operator=(const DocumentsFolder&) = delete;

    QString path() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_home;
    QByteArray m_config;
};

} // namespace support
