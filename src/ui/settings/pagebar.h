#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

// The title bar of the users and settings pages: the back arrow at the start
// edge, an icon and the centred title, and the page's own buttons at the end.
// The back arrow asks the navigator to leave the page.
class PageBar : public QWidget {
    Q_OBJECT
public:
    PageBar(const QIcon& icon, QWidget* parent);

    void setTitle(const QString& title);
    // Puts a button (or any widget) at the end of the bar.
    void addEnd(QWidget* widget);
    QToolButton* backButton() const { return m_back; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void pointBackArrow();

    QToolButton* m_back = nullptr;
    QLabel* m_title = nullptr;
    QHBoxLayout* m_end = nullptr;
};
