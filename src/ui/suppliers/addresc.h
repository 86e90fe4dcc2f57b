#pragma once

#include "data/sqldb.h"
#include "domain/suppliers/supplierrecord.h"
#include "ui/suppliers/supplierfieldset.h"

#include "ui/parties/partyformpage.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The add-supplier form: name, address, phone and the four identification
// numbers in a centred card, and a save button. The name is tested at every
// change: one character or none, or the exact name of a supplier already
// stored, shows its error under the field and greys the button. A save
// with an empty name does nothing; a save that is stored empties the form,
// which stays open for the next supplier.
class Addresc : public PartyFormPage {
    Q_OBJECT
public:
    explicit Addresc(QWidget* parent = nullptr);

    using Field = supplierfieldset::Field;
    using enum supplierfieldset::Field;
    QLineEdit* field(Field f) const { return m_fields[f]; }
    QPushButton* saveButton() const { return m_save; }

    void save();

private:
    QWidget* buildCard();
    void testName(const QString& name);
    void showState();
    void retranslate() override;

    SqlDb m_db;
    // `_AddrescState`: a supplier has exactly the typed name; the typed
    // name has more than one character.
    bool m_nameExists = false;
    bool m_longEnough = true;

    supplierfieldset::Fields m_fields{};
    QLabel* m_labels[FieldCount] = {};
    QLabel* m_nameError = nullptr;
    QPushButton* m_save = nullptr;
};
