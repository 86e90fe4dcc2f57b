#pragma once

#include <QStyledItemDelegate>

// A row of a party panel, from the start side: a round avatar with a
// person, the party's name in bold on one line (cut with an ellipsis) and,
// when the party has one, the phone number under it, and a forward arrow
// at the end. A thin light grey line parts the rows.
class PartyRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 58;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
