#pragma once

#include "platform/update/updateflow.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The page through which a newer version is installed: the installed and the
// published version, the download with its progress, and, after a
// confirmation, the start of the verified installer and the end of the
// program.
class MyDownloadScreen : public QWidget {
    Q_OBJECT
public:
    explicit MyDownloadScreen(QWidget* parent = nullptr);
    ~MyDownloadScreen() override;

    update::UpdateFlow& flow() { return *m_flow; }
    QPushButton* button() const { return m_button; }
    // The button's label for the progress: " " and the percentage cut to the
    // shop's decimals, then "%".
    static QString percentText(double progress);

private:
    void redraw();
    void pressed();
    void confirm();

    std::unique_ptr<update::UpdateFlow> m_flow;
    QString m_installed;
    QString m_published = QStringLiteral("0.0.0");
    QLabel* m_installedLabel = nullptr;
    QLabel* m_publishedLabel = nullptr;
    QLabel* m_problem = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_button = nullptr;
};
