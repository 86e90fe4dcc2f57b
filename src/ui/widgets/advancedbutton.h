#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QString>

class QLabel;
class QTimer;

// One button of the counter's bars: a white rounded box with a tooltip
// holding, in reading order, the key badge (white bold on red), the text, a
// picture and a second picture, each when given. It never takes the focus,
// so a scan keeps going where it went. A long press runs longPressed()
// instead of the tap.
class AdvancedButton : public QPushButton {
    Q_OBJECT
public:
    struct Parts {
        QString text;
        QPixmap icon;
        QPixmap secondaryIcon;
        QString keyboardShortcut;
    };

    AdvancedButton(const QString& tooltip, const Parts& parts, QWidget* parent = nullptr);

    void setCaption(const QString& text);
    void setPicture(const QPixmap& icon);
    void setSecondaryPicture(const QPixmap& icon);

    // A picture of the assets, 24 high; nothing when the asset is missing.
    static QPixmap assetIcon(const QString& name);

    void setLongPressEnabled(bool on) { m_longPressEnabled = on; }

    // As large as its parts.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void longPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_badge = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_secondary = nullptr;
    QTimer* m_longPress = nullptr;
    bool m_longPressEnabled = false;
    bool m_longPressFired = false;
};
