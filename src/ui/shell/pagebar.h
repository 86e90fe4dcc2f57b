#pragma once

#include <QWidget>

class QHBoxLayout;
class QIcon;
class QLabel;
class QToolButton;

// The title bar of a page pushed on the navigator: a back arrow at the start
// edge, which asks the navigator to leave the page, an optional icon, the
// page's title and, at the end edge, the page's own buttons.
class PageBar : public QWidget {
    Q_OBJECT
public:
    explicit PageBar(const QString& title, QWidget* parent = nullptr);
    // A bar whose centred title follows an icon.
    PageBar(const QIcon& icon, QWidget* parent);

    void setTitle(const QString& title);
    QString title() const;
    void setTitleAlignment(Qt::Alignment alignment);
    // Puts a button (or any widget) at the end of the bar.
    void addEnd(QWidget* widget);
    // Puts `widget` in the place of the title, which then shows no more.
    void setTitleWidget(QWidget* widget);
    QToolButton* backButton() const { return m_back; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void build();
    void pointBack();

    QToolButton* m_back = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QHBoxLayout* m_end = nullptr;
    QWidget* m_balance = nullptr;
};
