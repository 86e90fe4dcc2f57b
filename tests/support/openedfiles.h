#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

// While it lives, catches the files the program asks the system to open
// (openpdf::openPdfFromAppDirectory) instead of starting a viewer.
namespace support {

class OpenedFiles : public QObject {
    Q_OBJECT
public:
    OpenedFiles();
    ~OpenedFiles() override;

    const QStringList& paths() const { return m_paths; }
    // The paths caught since the last call.
    QStringList take();

public Q_SLOTS:
    void open(const QUrl& url);

private:
    QStringList m_paths;
};

} // namespace support
