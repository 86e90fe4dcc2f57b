#pragma once

#include <QWidget>

class PriceSelector;
class QLabel;
class QPushButton;

namespace counter {
struct ShopState;
}

// The header row of the counter: the client box (only while a client is
// chosen) and the bill box, the price-level selector, and the date box
// whose date text opens the calendar of a permitted user.
class CounterHeader : public QWidget {
    Q_OBJECT
public:
    explicit CounterHeader(PriceSelector* priceSelector, QWidget* parent = nullptr);

    void showState(const counter::ShopState& state, const QString& dateStr);

Q_SIGNALS:
    // Only the date text answers a tap, not its icon or label.
    void dateTapped();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QWidget* m_infoBox = nullptr;
    QWidget* m_clientBox = nullptr;
    QLabel* m_clientCaption = nullptr;
    QLabel* m_clientName = nullptr;
    QLabel* m_billBadge = nullptr;
    QLabel* m_billKind = nullptr;
    QLabel* m_billNumber = nullptr;
    PriceSelector* m_priceSelector = nullptr;
    QWidget* m_gap = nullptr;
    QWidget* m_dateBox = nullptr;
    QLabel* m_dateCaption = nullptr;
    QPushButton* m_date = nullptr;
    bool m_editMode = false;
};
