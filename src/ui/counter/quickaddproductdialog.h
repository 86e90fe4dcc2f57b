#pragma once

#include "domain/counter/quickadd.h"
#include "ui/widgets/overlaydialog.h"

#include <array>
#include <functional>

class BarcodeAwareTextField;
class CustomSwitch;
class QLabel;
class QPushButton;
class QWidget;
class Shop;

// The quick add-product dialog of the counter's tool row: barcode (the
// opening time's code, selected, so that a scan replaces it), name, price,
// cost and quantity, product or service, listed or hidden. Save writes the
// product and puts it into the cart with the quantity typed; a field that
// cannot be saved says why under it and the dialog stays open with
// everything typed. Only its close icon and Cancel close it without saving.
class QuickAddProductDialog : public OverlayDialog {
    Q_OBJECT
public:
    QuickAddProductDialog(Shop& shop, const QDateTime& now);

    // The tool row's button: the dialog for a user who may add products,
    // the permission-denied dialog for any other.
    static void run(Shop& shop);

    BarcodeAwareTextField* field(counter::QuickAddField which) const { return m_fields[size_t(which)]; }
    QLabel* error(counter::QuickAddField which) const { return m_errors[size_t(which)]; }
    void setService(bool on);
    void setHidden(bool on);
    void save();

private:
    QWidget* buildForm();
    QWidget* switchRow(const QString& text, const QString& name, CustomSwitch*& toggle, std::function<void(bool)> changed);
    void showSwitches();
    void showError(counter::QuickAddField which, const QString& text);
    void clearError(counter::QuickAddField which);

    Shop& m_shop;
    counter::QuickAddForm m_form;
    std::array<BarcodeAwareTextField*, 5> m_fields{};
    std::array<QLabel*, 5> m_errors{};
    std::array<QLabel*, 5> m_labels{};
    CustomSwitch* m_service = nullptr;
    CustomSwitch* m_product = nullptr;
    CustomSwitch* m_hide = nullptr;
    bool m_saving = false;
};
