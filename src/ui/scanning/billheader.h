#pragma once

// ui/scanning: what the two scanning screens (the counter and the purchase
// screen) share. It stands on widgets, shell and products.

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The header row of a selling or buying screen: the party box (only while
// a client or supplier is chosen) and the bill box, a control of the
// screen's own (the counter's price levels), and the date box whose date
// text opens the calendar of a permitted user.
class BillHeader : public QWidget {
    Q_OBJECT
public:
    // The captions, in the current language.
    struct Texts {
        std::function<QString()> party;    // over the party's name
        std::function<QString()> billKind; // the bill box outside edit mode
    };

    // `middle`, when given, sits before the date box, a fifth of the width.
    BillHeader(Texts texts, QWidget* middle, QWidget* parent = nullptr);

    // The party (none for an empty name), the bill's number and whether a
    // saved bill is being edited, and the date shown.
    void showBill(const QString& partyName, bool editMode, qint64 number, const QString& dateStr);

Q_SIGNALS:
    // Only the date text answers a tap, not its icon or label.
    void dateTapped();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void fitInfoBox();

    QWidget* m_infoBox = nullptr;
    QWidget* m_clientBox = nullptr;
    QLabel* m_clientCaption = nullptr;
    QLabel* m_clientName = nullptr;
    QLabel* m_billBadge = nullptr;
    QLabel* m_billKind = nullptr;
    QLabel* m_billNumber = nullptr;
    QWidget* m_middle = nullptr;
    QWidget* m_gap = nullptr;
    QWidget* m_dateBox = nullptr;
    QLabel* m_dateCaption = nullptr;
    QPushButton* m_date = nullptr;
    bool m_editMode = false;
    Texts m_texts;
};
