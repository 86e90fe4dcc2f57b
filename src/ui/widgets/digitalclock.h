#pragma once

#include <QLabel>

class QTimer;

// A running clock in a seven-segment face, written left to right whatever
// the layout direction: hours and minutes, and seconds when asked, with the
// separators a little smaller than the digits, on a light blue rounded
// box. The face is the font asset "assets/fonts/digital.ttf"; without it
// the clock shows in a fixed-width font.
class DigitalClock : public QLabel {
    Q_OBJECT
public:
    struct Look {
        bool seconds = true;
        int digitPoints = 16;
        int separatorPoints = 16;
    };

    explicit DigitalClock(Look look, QWidget* parent = nullptr);

    // The family of the seven-segment face, registered at its first use;
    // empty when the asset is missing or is no font.
    static QString faceFamily();

    // The time as shown, "HH:mm" or "HH:mm:ss".
    QString timeText() const { return m_timeText; }

private:
    void tick();

    Look m_look;
    QString m_timeText;
    QTimer* m_timer = nullptr;
};
