#pragma once

#include <QWidget>

// The stand-in page of a screen that is not built yet: a title bar with a
// back button and the screen's name.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString& screenName, QWidget* parent = nullptr);

    QString screenName() const { return m_screenName; }

private:
    QString m_screenName;
};
