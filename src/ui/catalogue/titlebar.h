#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The title bar of the catalogue's screens: a back arrow at the start edge
// that asks the navigator to leave the screen, the title centred, and an
// optional picture at the end edge.
class TitleBar : public QWidget {
    Q_OBJECT
public:
    // `image`: an asset name ("assets/san.png"), or empty for none.
    TitleBar(const QString& title, const QString& image, int imageSize, QWidget* parent);

    void setTitle(const QString& title);

Q_SIGNALS:
    // The back arrow was tapped; the screen has been asked to leave.
    void backTapped();

protected:
    void changeEvent(QEvent* event) override;

private:
    void pointBackArrow();

    QToolButton* m_back = nullptr;
    QLabel* m_title = nullptr;
};
