#pragma once

#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/calculator.h"
#include "ui/widgets/dragmove.h"

#include <QFrame>

#include <functional>
#include <QPointF>


class QLabel;
class QPushButton;

// The display of the calculator: it shows the number and takes the keys
// typed while it has the focus (the barcode reader waits meanwhile).
class CalculatorDisplay : public BarcodeAwareTextField {
    Q_OBJECT
public:
    CalculatorDisplay(Calculator& calculator, BarcodeScannerService* reader, QWidget* parent = nullptr);

Q_SIGNALS:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Calculator& m_calculator;
};

// The pocket calculator floating over a selling screen: a white box with a
// blue border, 0.3 of the window wide and 0.76 high, an exit button on top,
// the display and the keys. It is dragged by its free area; its place lives
// in the screen's state, so that it opens where it was left while the
// screen lives. It is not bounded to the window and not stored.
class CalculatorPanel : public QFrame {
    Q_OBJECT
public:
    CalculatorPanel(QPointF& offset, BarcodeScannerService* reader, QWidget* parent);

    // The screen's panel, made hidden over `body` the first time it is
    // asked for; its exit button runs `exited`.
    static CalculatorPanel* ensure(CalculatorPanel*& panel, QPointF& offset, BarcodeScannerService* reader,
                                   QWidget* body, const std::function<void()>& exited);

    // Takes the place of the offset, at the window's size.
    void place();

    const Calculator& calculator() const { return m_calculator; }
    CalculatorDisplay* display() const { return m_display; }
    QPushButton* keyButton(const QString& text) const;

Q_SIGNALS:
    void exitTapped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showNumber();
    void retranslate();

    QPointF& m_offset;
    Calculator m_calculator;
    CalculatorDisplay* m_display = nullptr;
    QLabel* m_pending = nullptr;
    QPushButton* m_exit = nullptr;
    DragMove m_drag;
};
