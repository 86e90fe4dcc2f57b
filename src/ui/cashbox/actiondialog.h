#pragma once

#include "base/result.h"

#include <QColor>
#include <QDialog>
#include <QList>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// A modal question over a cash box screen: a title on a coloured band (with
// an optional icon), lines of text each in its colour, and two actions. The
// accept action may run work: while it runs, the dialog shows a small
// progress indicator in its place and both actions are off, so that one
// press saves once; a failure is shown in the dialog, which stays open with
// its actions on again. Opened with open(); it deletes itself when closed.
class ActionDialog : public QDialog {
    Q_OBJECT
public:
    struct Line {
        QString text;
        QColor color = QColor(0x21, 0x21, 0x21);
    };
    struct Action {
        QString text;
        QColor color;
    };

    ActionDialog(QWidget* parent, const QString& title, const QList<Line>& lines, const Action& rejectAction,
                 const Action& acceptAction);

    void setTitleBand(const QColor& band);
    void setTitleIcon(const QPixmap& icon);
    // Puts a widget of the caller's under the lines (a switch, a divider).
    void addContent(QWidget* widget);
    // Runs on accept; the dialog closes as accepted when it succeeds.
    void setWork(std::function<Status()> work);

    bool isSaving() const { return m_saving; }
    QPushButton* acceptButton() const { return m_accept; }
    QPushButton* rejectButton() const { return m_reject; }

    void accept() override;
    void reject() override;

private:
    void showSaving();

    QWidget* m_band = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_failure = nullptr;
    QVBoxLayout* m_column = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_reject = nullptr;
    QProgressBar* m_progress = nullptr;
    std::function<Status()> m_work;
    bool m_saving = false;
    bool m_done = false;
};
