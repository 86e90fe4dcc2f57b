#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QTimer;

// A search that runs a pause after the last change of its text, not on
// every keystroke: each change starts the wait again, and when it ends the
// search runs once with the text as it stands then, its outer blanks
// trimmed.
class DelayedSearch : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultDelayMs = 350;

    DelayedSearch(std::function<void(const QString& trimmed)> run, int delayMs = defaultDelayMs,
                  QObject* parent = nullptr);

    // The text changed: the wait starts again.
    void textChanged(const QString& text);
    // Drops a wait under way; nothing runs.
    void cancel();
    bool pending() const;

private:
    std::function<void(const QString&)> m_run;
    QTimer* m_timer = nullptr;
    QString m_text;
};
