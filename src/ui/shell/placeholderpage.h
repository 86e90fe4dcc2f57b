#pragma once

#include <QWidget>

// The stand-in page of a screen that is not built yet: a title bar with a
// back button and the screen's name, and a note that it is not available
// yet.
class QLabel;

class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString& screenName, QWidget* parent = nullptr);

    QString screenName() const { return m_screenName; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QString m_screenName;
    QLabel* m_note = nullptr;
};
