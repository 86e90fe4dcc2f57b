#pragma once

#include <QPushButton>

// The favourites button of the counter: a 56 x 56 rounded square with a
// pink gradient and a white heart, and at its top right a small red disc
// with the number of favourites loaded (0 until the first opening).
class FavouritesButton : public QPushButton {
    Q_OBJECT
public:
    explicit FavouritesButton(QWidget* parent = nullptr);

    void setCount(int count);
    int count() const { return m_count; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_count = 0;
};
