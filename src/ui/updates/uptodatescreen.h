#pragma once

#include <QWidget>

class QLabel;

// The page the update entry opens when no newer version is known.
class UpToDateScreen : public QWidget {
    Q_OBJECT
public:
    explicit UpToDateScreen(QWidget* parent = nullptr);

    QString installedVersion() const { return m_installedVersion; }

private:
    QString m_installedVersion;
    QLabel* m_version = nullptr;
};
