/*
 * Runs a modal dialog over one snapshot of the system's printers and turns the chosen row back
 * into its record. The snapshot and the list widget are filled in the same order, so the row
 * number is the one link between a line on screen and a PrinterRecord.
 */
#include "ui/settings/printerpickerdialog.h"

#include "base/texts/s.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds the line shown for a printer, leaving out an empty model or location and a model equal to
// the name: name "Desk", model "Desk", location "Hall" gives "Desk — Hall".
QString describe(const PrinterRecord& p)
{
    QStringList parts{p.name};
    if (!p.model.isEmpty() && p.model != p.name)
        parts << p.model;
    if (!p.location.isEmpty())
        parts << p.location;
    return parts.join(QStringLiteral(" — "));
}

} // namespace

std::optional<PrinterRecord> SystemPrinterPicker::pick(QWidget* context)
{
    const QList<PrinterRecord> printers = printerapp::availablePrinters();

    QDialog dialog(context);
    dialog.setObjectName(QStringLiteral("printerPicker"));
    dialog.setWindowTitle(S::SelectPrinter());
    dialog.setMinimumWidth(420);
    auto* layout = new QVBoxLayout(&dialog);
    auto* title = new QLabel(S::SelectPrinter(), &dialog);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);

    auto* list = new QListWidget(&dialog);
    // Keep this order and leave the list unsorted, because the row index is used on `printers` at
    // the end.
    for (const PrinterRecord& p : printers) {
        auto* item = new QListWidgetItem(describe(p), list);
        if (p.isDefault) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
        }
    }
    if (!printers.isEmpty())
        list->setCurrentRow(0);
    layout->addWidget(list);
    if (printers.isEmpty())
        layout->addWidget(new QLabel(S::noPrintersInstalled(), &dialog));

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(S::Cancel(), &dialog);
    auto* choose = new QPushButton(S::OK(), &dialog);
    choose->setDefault(true);
    choose->setEnabled(!printers.isEmpty());
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(choose);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(choose, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);

    // With no printers the current row is -1, so the index test guards the lookup below.
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    return printers.at(list->currentRow());
}
