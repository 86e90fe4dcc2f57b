#pragma once

#include <QWidget>

#include <functional>

class QVariantAnimation;

// An on/off switch that shows `value` and never changes by itself: a tap (or
// Space) calls onChanged with the opposite value, and the caller answers
// with setValue once it has stored the change.
class CustomSwitch : public QWidget {
    Q_OBJECT
public:
    CustomSwitch(bool value, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

    bool value() const { return m_value; }
    // Slides the knob to the new state.
    void setValue(bool value);
    QSize sizeHint() const override { return {60, 30}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_value;
    double m_position; // 0 left (off) .. 1 right (on)
    std::function<void(bool)> m_onChanged;
    QVariantAnimation* m_slide = nullptr;
};
