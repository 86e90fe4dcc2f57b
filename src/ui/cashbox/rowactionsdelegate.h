#pragma once

#include <QStyledItemDelegate>

// The operations cell of a movement-list row: two icon buttons, details
// ("عرض التفاصيل") and delete ("حذف السند"), drawn in the cell; a click on
// one of them reports the row. Nothing else of the row reacts to a click.
class RowActionsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Button {
        None,
        Details,
        Delete,
    };

    explicit RowActionsDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Where each button lies in a cell drawn at `cell`, in the layout
    // direction of `option`.
    static QRect buttonRect(const QStyleOptionViewItem& option, Button button);
    static Button buttonAt(const QStyleOptionViewItem& option, const QPoint& point);

Q_SIGNALS:
    void detailsRequested(int row);
    void deleteRequested(int row);
};
