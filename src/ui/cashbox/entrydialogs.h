#pragma once

#include "data/row.h"
#include "ui/cashbox/cashlistmodel.h"

class ActionDialog;
class QDialog;
class QGridLayout;
class QWidget;

// The dialogs of one row of the movement list. Each opens at once over
// `parent` and deletes itself when closed.
namespace entrydialogs {

// One line of a details dialog: label, ": ", value, appended to `grid`;
// the labels share a column 200 wide and the values start at the start
// edge whatever the direction of their text.
void buildDetailRow(QGridLayout* grid, const QString& label, const QString& value);

// The row's details: kind or account, date, time, amount and statement.
QDialog* showSandDetails(QWidget* parent, CashListModel::List list, const Row& row, qint64 number);

// "تأكيد الحذف": the caller connects to accepted() for the confirmation;
// any other way out changes nothing.
ActionDialog* showDeleteConfirmation(QWidget* parent, CashListModel::List list, const Row& row, qint64 number);

// The notice after a cancellation; `onContinue` runs when "متابعة" closes it.
QDialog* showCancelled(QWidget* parent, CashListModel::List list, std::function<void()> onContinue);

} // namespace entrydialogs
