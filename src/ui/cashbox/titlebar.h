#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The title bar of the cash box screens: the back arrow at the start edge,
// which leaves the page, the title in the middle and an optional picture at
// the end.
class TitleBar : public QWidget {
    Q_OBJECT
public:
    explicit TitleBar(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    // A picture of the assets, 40 x 40, at the end edge.
    void setAction(const QString& assetName);

protected:
    void changeEvent(QEvent* event) override;

private:
    void pointBackArrow();

    QToolButton* m_back = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_action = nullptr;
};
