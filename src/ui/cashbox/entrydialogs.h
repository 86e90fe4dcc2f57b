#pragma once

#include "data/row.h"
#include "ui/cashbox/cashlistmodel.h"

class ActionDialog;
class QDialog;
class QGridLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

// The dialogs of one row of the movement list. Each opens at once over
// `parent` and deletes itself when closed.
namespace entrydialogs {

// One line of a details dialog: label, ": ", value, appended to `grid`;
// the labels share a column 200 wide and the values start at the start
// edge whatever the direction of their text.
void buildDetailRow(QGridLayout* grid, const QString& label, const QString& value);

// A details dialog 500 wide over `parent`, named `name`, not yet open: a
// receipt icon, the title (with `subtitle` under it when given), a close
// button, a divider, then the grid of its lines (buildDetailRow); more
// blocks go at the end of `column`.
struct DetailsDialog {
    QDialog* dialog = nullptr;
    QGridLayout* grid = nullptr;
    QVBoxLayout* column = nullptr;
};
DetailsDialog makeDetailsDialog(QWidget* parent, const QString& name, const QString& title, QLabel* subtitle = nullptr);

// The row's details: kind or account, date, time, amount and statement.
QDialog* showSandDetails(QWidget* parent, CashListModel::List list, const Row& row, qint64 number);

// "تأكيد الحذف": the caller connects to accepted() for the confirmation;
// any other way out changes nothing.
ActionDialog* showDeleteConfirmation(QWidget* parent, CashListModel::List list, const Row& row, qint64 number);

// The notice after a cancellation; `onContinue` runs when "متابعة" closes it.
QDialog* showCancelled(QWidget* parent, CashListModel::List list, std::function<void()> onContinue);

} // namespace entrydialogs
