#pragma once

#include <QColor>
#include <QFrame>

#include <functional>

class QGraphicsDropShadowEffect;
class QPropertyAnimation;
class QWidget;

// One card of the home screen's grid: image, label and an accent bar that
// grows while the pointer is over the card. A click anywhere runs onTap.
class FeatureCard : public QFrame {
    Q_OBJECT
public:
    FeatureCard(const QString& label, const QColor& color, std::function<void()> onTap, const QString& img,
                QWidget* parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString& label);
    bool hovered() const { return m_hovered; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setHovered(bool hovered);

    QString m_label;
    QColor m_color;
    std::function<void()> m_onTap;
    bool m_hovered = false;
    class QLabel* m_text = nullptr;
    QWidget* m_accent = nullptr;
    QGraphicsDropShadowEffect* m_shadow = nullptr;
    QPropertyAnimation* m_accentAnimation = nullptr;
};
