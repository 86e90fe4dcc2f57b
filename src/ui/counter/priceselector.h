#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The price-level selector of the counter's header: the label "selling
// price" and three round buttons 1, 2 and 3. A button shows green while its
// level is the screen's level and no client price mode holds, red
// otherwise.
class PriceSelector : public QWidget {
    Q_OBJECT
public:
    explicit PriceSelector(QWidget* parent = nullptr);

    // Shows which level is chosen.
    void showLevel(int priceLevel, int priceMode);

Q_SIGNALS:
    void levelTapped(int level);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* m_label = nullptr;
    QPushButton* m_buttons[3] = {};
};
