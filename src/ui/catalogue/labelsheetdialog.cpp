/*
 * Asks for the shape of a label sheet and prints the selected products on it. The constructor lays
 * out the controls with the shared label dialog helpers and connects the continue button to
 * print(). There the two counts are checked, the rows are turned into labels, and the PDF job runs
 * under a loading dialog with the sender given at construction. Failures are shown over the
 * dialog, which print() never closes.
 */
#include "ui/catalogue/labelsheetdialog.h"

#include "base/texts/s.h"
#include "documents/labels/labelsheet.h"
#include "documents/products/myprdpdf.h"
#include "ui/catalogue/labeldialogparts.h"
#include "ui/shell/loadingdialogmanager.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/printfailure.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The stretch after the field keeps the label and the field together at the start of the row
// instead of spreading them over the panel.
QLineEdit* fieldLine(QVBoxLayout* column, const QString& label, const QString& text, const QString& objectName,
                     QWidget* parent)
{
    auto* row = new QHBoxLayout;
    QLineEdit* field = labeldialogparts::addField(row, label, text, objectName, parent);
    row->addStretch(1);
    column->addLayout(row);
    return field;
}

} // namespace

// The rows are copied, so a selection that changes in the list behind does not alter what this
// dialog prints.
LabelSheetDialog::LabelSheetDialog(QWidget* context, const Rows& selected, printjob::Sender sender)
    : OverlayDialog(context, 110)
    , m_selected(selected)
    , m_sender(std::move(sender))
{
    setObjectName(QStringLiteral("labelSheetDialog"));
    panel()->setFixedWidth(420);
    auto* column = new QVBoxLayout(panel());
    labeldialogparts::addTitle(column, S::catalogue_labelSheetTitle(), panel());

    m_perRow = fieldLine(column, S::catalogue_labelsPerRow(), QStringLiteral("0"), QStringLiteral("perRow"),
                         panel());
    // Fills the repetitions field and the stock check box through their addresses; print() reads
    // the repetitions, so this has to happen before the button can be pressed.
    labeldialogparts::addCounts(column, &m_repetitions, &m_byStock, panel());
    m_height = fieldLine(column, S::catalogue_labelHeight(), QStringLiteral("37"), QStringLiteral("labelHeight"),
                         panel());
    m_fontSize = fieldLine(column, S::catalogue_fontSize(), QStringLiteral("10"), QStringLiteral("fontSize"), panel());
    column->addWidget(labeldialogparts::divider(panel()));
    m_hide = labeldialogparts::addHideSwitches(column, panel());
    column->addWidget(labeldialogparts::divider(panel()));
    auto* margins = new QLabel(S::catalogue_margins(), panel());
    QFont bold = margins->font();
    bold.setBold(true);
    margins->setFont(bold);
    column->addWidget(margins);
    m_across = fieldLine(column, S::catalogue_marginsAcross(), QStringLiteral("1"), QStringLiteral("marginAcross"),
                         panel());
    m_down = fieldLine(column, S::catalogue_marginsDown(), QStringLiteral("1"), QStringLiteral("marginDown"),
                       panel());

    QPushButton* go = labeldialogparts::addActions(column, this, panel());
    connect(go, &QPushButton::clicked, this, &LabelSheetDialog::print);
}

void LabelSheetDialog::print()
{
    const Result<int> perRow = labels::sheetCount(m_perRow->text());
    const Result<int> repetitions = labels::sheetCount(m_repetitions->text());
    if (!perRow || !repetitions) {
        // One message is shown even when both counts are wrong, and the labels per row come first:
        // with "x" in both fields the user sees that failure, and the one for repetitions only
        // after correcting it.
        dialogs::showError(this, S::alert(), (perRow ? repetitions.failure() : perRow.failure()).userText());
        return;
    }
    // An empty selection ends here without a message, after the counts have been checked.
    if (m_selected.isEmpty())
        return;
    QList<labels::SheetLabel> sheet;
    // One entry per product, whatever the repetitions: with 3 products and 4 repetitions the list
    // holds 3 labels, and the number 4 goes to the generator separately.
    for (const Row& r : m_selected)
        sheet.append({QString::number(r.integer(QStringLiteral("product_brc"))), r.text(QStringLiteral("product_name")),
                      r.real(QStringLiteral("product_price"))});
    // The job captures the local list and counts by reference, so it has to finish before this
    // call returns; its Status is the call's result. Both counts are known to hold values by now.
    const Status printed = LoadingDialogManager::runWithLoadingDialog(
        this,
        [&] {
            return my_prd_pdf::generatePdfWithProductAndBarcodeRepetitions(sheet, repetitions.value(), perRow.value(),
                                                                          m_sender);
        },
        QString());
    if (!printed)
        dialogs::showError(this, S::alert(), printfailure::text(printed.failure()));
}
