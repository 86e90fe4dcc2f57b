#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The title bar of a page pushed on the navigator: a back arrow at the start
// edge, which asks the navigator to leave the page, and the page's title.
class PageBar : public QWidget {
    Q_OBJECT
public:
    explicit PageBar(const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    void setTitleAlignment(Qt::Alignment alignment);

protected:
    void changeEvent(QEvent* event) override;

private:
    void pointBack();

    QToolButton* m_back = nullptr;
    QLabel* m_title = nullptr;
};
