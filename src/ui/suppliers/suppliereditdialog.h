#pragma once

#include "data/sqldb.h"
#include "domain/suppliers/supplierrecord.h"
#include "ui/suppliers/supplierfieldset.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The edit dialog of the supplier list: the supplier's seven fields as
// stored, "حفظ التعديلات" and `S.Cancel`. A save writes the fields as they
// stand (no name test) and closes it with Accepted; a save that cannot be
// written is said under the buttons and the dialog stays open. Its close
// button, `S.Cancel` and Escape close it without saving.
class SupplierEditDialog : public QDialog {
    Q_OBJECT
public:
    using Field = supplierfieldset::Field;
    using enum supplierfieldset::Field;

    SupplierEditDialog(qint64 supplierId, const suppliers::SupplierFields& stored, QWidget* parent);

    QLineEdit* field(Field f) const { return m_fields[f]; }
    void save();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    qint64 m_supplierId;
    SqlDb m_db;
    supplierfieldset::Fields m_fields{};
    QLabel* m_failure = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The dialog after a save: a check, "تم التحديث بنجاح", "تم تعديل بيانات
// المورد بنجاح" and "حسناً", which closes it.
QDialog* showSupplierUpdated(QWidget* parent);
