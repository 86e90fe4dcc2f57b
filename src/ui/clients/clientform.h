#pragma once

#include "data/sqldb.h"
#include "domain/clients/clientrecord.h"

#include "ui/parties/partyformpage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The client form: name, barcode, address, phone, price mode, the four tax
// identifiers, credit limit and payment term, and a save button. The name is
// tested at every change (too short, or another client's exact name) and
// its error shows under it; a credit limit or payment term that the counter
// could not read shows its own error. A save that is refused writes nothing.
// Addcleint2 and Editcl are its two modes.
class ClientForm : public PartyFormPage {
    Q_OBJECT
public:
    // The client being edited, 0 in the add form.
    qint64 clientId() const { return m_clientId; }
    // The price code a save stores.
    qint64 priceCode() const { return m_priceCode; }

    void save();

protected:
    enum class Mode { Add, Edit };
    ClientForm(Mode mode, qint64 clientId, QWidget* parent);

    SqlDb& db() { return m_db; }
    void fill(const clients::EditTexts& texts);
    void takePriceCode(qint64 code);

private:
    enum Field { Name, Barcode, Address, Phone, Nif, Ai, Rc, Nis, CreditLimit, PaymentTerm, FieldCount };

    QWidget* buildBody();
    QLineEdit* field(Field f) const { return m_fields[f]; }
    clients::ClientFields fields() const;
    void testName(const QString& name);
    void showErrors();
    void retranslate() override;

    Mode m_mode;
    qint64 m_clientId = 0;
    SqlDb m_db;
    qint64 m_priceCode = clients::firstPriceCode;
    clients::FormRefusal m_refusal;

    QLineEdit* m_fields[FieldCount] = {};
    QLabel* m_labels[FieldCount] = {};
    QLabel* m_nameError = nullptr;
    QLabel* m_creditLimitError = nullptr;
    QLabel* m_paymentTermError = nullptr;
    QLabel* m_priceCaption = nullptr;
    QComboBox* m_priceMode = nullptr;
    QLabel* m_limitCaption = nullptr;
    QLabel* m_termCaption = nullptr;
    QPushButton* m_save = nullptr;
};

// The add form: opens empty on price mode 1 with the name field focused;
// after a save it stays open, empty, for the next client, keeping the price
// mode chosen.
class Addcleint2 : public ClientForm {
    Q_OBJECT
public:
    explicit Addcleint2(QWidget* parent = nullptr);
};

// The edit form of client `clientId`, opened with the ten texts of the
// client list (clients::EditTexts order); its price mode is read afresh from
// the client's row. A code outside 0 to 4 shows as not set and is written
// back unchanged unless another is chosen. A successful save closes it.
class Editcl : public ClientForm {
    Q_OBJECT
public:
    Editcl(qint64 clientId, const QStringList& texts, QWidget* parent = nullptr);
};
