/*
 * Configures the shared party list for suppliers: what it reads, how it deletes and how a row is
 * edited. PartyListScreen drives everything through the PartyListSide built here. An edit first
 * reads the stored fields, then hands back a function that opens the dialog, and an accepted
 * dialog leads to a reload and a confirmation.
 */
#include "ui/suppliers/showmoard.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/suppliers/supplierlist.h"
#include "domain/suppliers/supplierrecord.h"
#include "ui/suppliers/suppliereditdialog.h"

namespace {

// The dialog opens without blocking, so the outcome arrives by signal and the dialog deletes
// itself on closing. The list is the context of the connections, which end with it.
void openEditDialog(PartyListScreen& list, qint64 id, const suppliers::SupplierFields& stored)
{
    auto* dialog = new SupplierEditDialog(id, stored, &list);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::accepted, &list, [&list] {
        list.reload();
        // The list is read once right after the save and once more when the confirmation closes.
        QObject::connect(showSupplierUpdated(&list), &QDialog::finished, &list, &PartyListScreen::reload);
    });
    dialog->open();
}

PartyListSide supplierSide()
{
    PartyListSide side;
    side.screenName = "showmoard";
    side.listName = "supplierList";
    side.logName = "supplier list";
    side.partyName = "supplier";
    side.model = [](QObject* parent) {
        // The fourth, empty header stands over the delete cell, which has no field of its own.
        return new PartyListModel(
            {QStringLiteral("resc_num"), QStringLiteral("resc_name"), QStringLiteral("resc_number")},
            [] { return QStringList{S::Supnum(), S::Supnm(), S::SupplierPhoneNumber(), QString()}; }, parent);
    };
    side.title = &S::disp2;
    side.read = suppliers::readSuppliers;
    side.rule = suppliers::deleteBlock;
    side.remove = suppliers::deleteSupplier;
    // Three outcomes: a failed read returns the failure, a supplier that is not found returns an
    // empty function, and a found one returns the function that opens the dialog.
    side.edit = [](PartyListScreen& list, SqlDb& db, qint64 id) -> Result<std::function<void()>> {
        auto stored = suppliers::supplierFields(db, id);
        if (!stored)
            return stored.failure();
        if (!stored.value())
            return std::function<void()>();
        // The fields are copied into the function, but the list is held by reference, so it must
        // outlive the function.
        return std::function<void()>(
            [&list, id, fields = *stored.value()] { openEditDialog(list, id, fields); });
    };
    side.right = &pos::salison23;
    side.askText = S::supplierWillDelete();
    side.askName = QStringLiteral("supplierDeleteConfirmation");
    // A balance and a purchase order have texts of their own, the rest are
    // the invoices and vouchers of the supplier.
    side.refusalText = [](parties::DeleteBlock block) {
        return block == parties::DeleteBlock::Balance ? S::supplierHasBalance()
               : block == parties::DeleteBlock::Order ? S::supplierHasOrder()
                                                      : S::supplierLinked();
    };
    side.refusalName = QStringLiteral("supplierDeleteRefusal");
    side.saysReadFailure = true;
    return side;
}

} // namespace

showmoard::showmoard(QWidget* parent)
    : PartyListScreen(supplierSide(), parent)
{
}
