#pragma once

#include "domain/purchases/quickproduct.h"
#include "ui/widgets/overlaydialog.h"

class BarcodeAwareTextField;
class NewBuyScreen;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The quick creation of a product from the purchase screen (F1): barcode
// (the opening time's code, selected, so that a scan replaces it), name
// with suggestions of the products of a like name, tax, category, unit,
// units per larger unit, larger unit and expiry. Save writes the product
// with prices, cost and stock 0 and puts it into the basket; a barcode
// that is no whole number or is in use is said under its field and nothing
// is written. Only its close control and Cancel close it without saving.
class QuickProductDialog : public OverlayDialog {
    Q_OBJECT
public:
    QuickProductDialog(NewBuyScreen& screen, const purchases::QuickProductForm& form);

    // F1 and its button: the dialog for a user who may add products, the
    // permission-denied dialog for any other.
    static void run(NewBuyScreen& screen);

    BarcodeAwareTextField* barcodeField() const { return m_barcode; }
    BarcodeAwareTextField* nameField() const { return m_name; }
    BarcodeAwareTextField* unitsField() const { return m_units; }
    QLabel* barcodeError() const { return m_barcodeError; }
    QListWidget* suggestions() const { return m_suggestions; }
    QComboBox* taxChoice() const { return m_tax; }
    QComboBox* categoryChoice() const { return m_category; }
    QComboBox* unitChoice() const { return m_unit; }
    QComboBox* superUnitChoice() const { return m_superUnit; }
    QPushButton* expiryButton() const { return m_expiry; }

    void save();

private:
    QWidget* choiceRow(const QString& label, QComboBox* choice);
    void nameEdited(const QString& text);
    void suggestionPicked(int row);
    void showSuperUnits();
    void showBarcodeError(const QString& text);
    void selectDate();
    // The chip: the date, or that there is none.
    void showExpiry();

    NewBuyScreen& m_screen;
    purchases::QuickProductForm m_form;
    Rows m_suggestionRows;
    BarcodeAwareTextField* m_barcode = nullptr;
    QLabel* m_barcodeLabel = nullptr;
    QLabel* m_barcodeError = nullptr;
    BarcodeAwareTextField* m_name = nullptr;
    QListWidget* m_suggestions = nullptr;
    QComboBox* m_tax = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_unit = nullptr;
    BarcodeAwareTextField* m_units = nullptr;
    QComboBox* m_superUnit = nullptr;
    QPushButton* m_expiry = nullptr;
};
