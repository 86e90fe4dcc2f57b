/*
 * Builds the dialogs that belong to a single row of the movement list and returns each to its
 * caller by pointer. The details dialog comes from a shared frame whose grid is then filled line
 * by line, while the delete question and the cancellation notice are built on their own. Nothing
 * here reads or changes stored data: the caller passes in the row and its number, and acts on the
 * answer through a signal or a callback. The list kind decides which wording and which column of
 * the row are used.
 */
#include "ui/cashbox/entrydialogs.h"

#include "base/helpers.h"
#include "base/texts/s.h"
#include "domain/cashbox/journal.h"
#include "ui/cashbox/actiondialog.h"
#include "ui/widgets/icons.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace entrydialogs {
namespace {

using List = CashListModel::List;

const QColor red(0xc6, 0x28, 0x28);

} // namespace

// The grid must already be installed on a widget, because that widget becomes the parent of the
// three labels and its layout direction is read below.
void buildDetailRow(QGridLayout* grid, const QString& label, const QString& value)
{
    // QGridLayout counts one row even when it is empty, so the first line lands in row 1, the next
    // in row 2, and row 0 stays empty without taking space.
    const int row = grid->rowCount();
    auto* l = new QLabel(label, grid->parentWidget());
    l->setFixedWidth(200);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    grid->addWidget(l, row, 0);
    grid->addWidget(new QLabel(QStringLiteral(": "), grid->parentWidget()), row, 1);
    auto* v = new QLabel(value, grid->parentWidget());
    v->setObjectName(QStringLiteral("detailValue"));
    // The dialog has a fixed width, so a long statement has to grow downwards.
    v->setWordWrap(true);
    // Every value starts at the start edge, whatever the direction of its text.
    const bool rtl = grid->parentWidget()->isRightToLeft();
    // A right-to-left parent gives AlignRight here. AlignAbsolute then stops Qt from mirroring
    // that side again according to the text's own direction.
    v->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
    grid->addWidget(v, row, 2);
}

DetailsDialog makeDetailsDialog(QWidget* parent, const QString& name, const QString& title, QLabel* subtitle)
{
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(name);
    // Closing destroys the dialog, so the returned pointers must not be used after that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->setFixedWidth(500);
    dialog->setWindowTitle(title);

    auto* heading = new QHBoxLayout;
    auto* icon = new QLabel(dialog);
    icon->setPixmap(icons::pixmap(icons::Glyph::Receipt, 26, QColor(0x15, 0x65, 0xc0)));
    heading->addWidget(icon);
    auto* titles = new QVBoxLayout;
    auto* titleLabel = new QLabel(title, dialog);
    titleLabel->setObjectName(QStringLiteral("detailsTitle"));
    QFont big = titleLabel->font();
    big.setPointSize(15);
    big.setBold(true);
    titleLabel->setFont(big);
    titles->addWidget(titleLabel);
    if (subtitle) {
        // From here the dialog owns the subtitle and deletes it with its other children.
        subtitle->setParent(dialog);
        titles->addWidget(subtitle);
    }
    heading->addLayout(titles, 1);
    auto* close = new QToolButton(dialog);
    close->setObjectName(QStringLiteral("closeDetails"));
    close->setAutoRaise(true);
    close->setIcon(icons::pixmap(icons::Glyph::Close, 20, QColor(0x45, 0x5a, 0x64)));
    QObject::connect(close, &QToolButton::clicked, dialog, &QDialog::reject);
    heading->addWidget(close);

    auto* divider = new QFrame(dialog);
    divider->setFrameShape(QFrame::HLine);
    auto* lines = new QWidget(dialog);
    auto* grid = new QGridLayout(lines);
    // Column 2 holds the values and takes all the spare width; the label and colon columns keep to
    // their content.
    grid->setColumnStretch(2, 1);

    auto* column = new QVBoxLayout(dialog);
    column->addLayout(heading);
    column->addWidget(divider);
    column->addWidget(lines);
    return {dialog, grid, column};
}

// The row is read only while the labels are being filled, so the reference need not outlive this
// call.
QDialog* showSandDetails(QWidget* parent, List list, const Row& row, qint64 number)
{
    const bool expense = list == List::Expenses;
    const QString title = (expense ? S::cashbox_entryNumber() : S::cashbox_entryNumberQuoted()).arg(number);
    const DetailsDialog details = makeDetailsDialog(parent, QStringLiteral("entryDetails"), title);
    QGridLayout* grid = details.grid;
    if (expense)
        buildDetailRow(grid, S::cashbox_expenseFor(), row.text(QStringLiteral("foracc")));
    else
        buildDetailRow(grid, S::cashbox_cashMovementKind(), CashListModel::kindText(list, row));
    buildDetailRow(grid, S::Date(), row.text(QStringLiteral("date")));
    // Digits are converted before padTime sees the text, so the padding works on the converted
    // form.
    buildDetailRow(grid, S::cashbox_time(), pos::padTime(pos::arabicToEnglishNumbers(row.text(QStringLiteral("time")))));
    buildDetailRow(grid, S::Amount(), CashListModel::amountText(row));
    buildDetailRow(grid, S::Bayn(), CashListModel::statementOf(list, row));
    details.dialog->open();
    return details.dialog;
}

// Deletes nothing itself. The dialog is opened without blocking, so the caller still has time to
// connect to accepted() after this returns.
ActionDialog* showDeleteConfirmation(QWidget* parent, List list, const Row& row, qint64 number)
{
    const bool expense = list == List::Expenses;
    QString kind;
    if (expense)
        kind = S::cashbox_expenseForIs().arg(row.text(QStringLiteral("foracc")));
    else
        kind = row.integer(QStringLiteral("type")) == cashbox::typeIn ? S::cashbox_kindIn()
                                                                       : S::cashbox_kindOut();
    const QList<ActionDialog::Line> lines{
        {S::cashbox_deleteEntryQuestion().arg(number)},
        {kind},
        {S::cashbox_statementColon().arg(CashListModel::statementOf(list, row))},
        {S::cashbox_amountColon().arg(CashListModel::amountText(row))},
    };
    auto* dialog = new ActionDialog(parent, S::cashbox_confirmDelete(), lines,
                                    {S::Cancel(), QColor(0x45, 0x5a, 0x64)}, {S::cashbox_delete(), red});
    dialog->setObjectName(QStringLiteral("deleteConfirmation"));
    dialog->setTitleIcon(icons::pixmap(icons::Glyph::Warning, 26, red));
    dialog->open();
    return dialog;
}

QDialog* showCancelled(QWidget* parent, List list, std::function<void()> onContinue)
{
    const QString text = list == List::Expenses ? S::cashbox_expenseCancelled()
                                                : S::cashbox_amountCancelled();
    // CustomizeWindowHint with only the title hint leaves a title bar without the usual system
    // buttons.
    auto* dialog = new QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setObjectName(QStringLiteral("cancelledNotice"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->setWindowTitle(S::alert());
    dialog->setMinimumWidth(340);
    auto* column = new QVBoxLayout(dialog);
    auto* title = new QLabel(S::alert(), dialog);
    QFont bold = title->font();
    bold.setPointSize(15);
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    auto* message = new QLabel(text, dialog);
    message->setObjectName(QStringLiteral("noticeText"));
    QFont noticeFont = message->font();
    noticeFont.setPointSize(13);
    message->setFont(noticeFont);
    column->addWidget(message);
    auto* next = new QPushButton(S::Continue(), dialog);
    next->setObjectName(QStringLiteral("continue"));
    // The callback is moved into the lambda, which lives as long as the connection, because the
    // parameter itself is gone once this function returns.
    QObject::connect(next, &QPushButton::clicked, dialog, [dialog, onContinue = std::move(onContinue)] {
        // Calling an empty std::function would throw, so a caller may pass none. The callback runs
        // before accept(), while the dialog still exists.
        if (onContinue)
            onContinue();
        dialog->accept();
    });
    column->addWidget(next, 0, Qt::AlignLeading);
    dialog->open();
    return dialog;
}

} // namespace entrydialogs
