#pragma once

#include "data/sqldb.h"
#include "data/startup/startsequence.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>

class QMessageBox;

// The page between the data-file screen and the home screen. While it shows
// the logo and a turning circle it runs the start-time tasks: the default
// logo, the language, the seeds and repairs of the data file, the two
// printers, the first-start print settings, the decimal places and the
// images folder. The home screen replaces it once every task has run and at
// least five seconds have passed, so that no sale reaches a file that is
// still being repaired. Repairs that failed are reported before the home
// screen opens; the next start tries them again.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);
    // `minimumShow`: the shortest time the splash stays (tests shorten it).
    explicit SplashScreen(std::chrono::milliseconds minimumShow, QWidget* parent = nullptr);
    ~SplashScreen() override;

    bool tasksFinished() const { return m_tasksFinished; }
    // The tasks of the data file that failed in this run.
    const QList<startup::StepFailure>& failures() const { return m_failures; }

    // The Base64 text of the default logo asset; null when the asset is missing.
    static QString imageToBase64();

Q_SIGNALS:
    // Every start-time task has run.
    void tasksDone();

private:
    void build();
    void prepareTasks();
    void runNextTask();
    void getimage();
    void applySavedLanguage();
    void seedSettings();
    void runDataStep(const startup::Step& step);
    void gets();
    void restorePrinters();
    void loadDecimalPlaces();
    void loadImagesPath();
    void _performFunction();
    void finishIfReady();
    void reportFailures();
    void _navigateToNextScreen();
    // The check of every page of the data file, off the start, at most
    // once a day: a damaged file is told in a dialog on the window.
    void checkWholeFileWhenDue();

    SqlDb m_db;
    QString m_logoText;
    std::chrono::milliseconds m_minimumShow;
    QList<std::function<void()>> m_tasks;
    int m_nextTask = 0;
    QList<startup::StepFailure> m_failures;
    QPointer<QMessageBox> m_report;
    bool m_tasksFinished = false;
    bool m_minimumElapsed = false;
    bool m_navigated = false;
};
