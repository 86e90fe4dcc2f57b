#pragma once

#include "domain/purchases/lineform.h"
#include "ui/widgets/overlaydialog.h"

#include <array>

class BarcodeAwareTextField;
class BarcodeScannerService;
class QPushButton;

// The purchase-line dialog: one basket line's new quantity, cost (typed,
// or made from a total cost), three sale prices and expiry, beside the
// product's stock, cost and first price as the catalogue holds them, with
// two buttons that work out an average cost and an average price for
// information. Save refuses a sale price below the cost with a warning and
// stays open; a confirmed delete takes the line's product out of the
// basket. It writes nothing in the data file: the screen changes the line
// from what it gives back. A tap outside or Cancel closes it without
// effect.
class ModernInventoryDialog : public OverlayDialog {
    Q_OBJECT
public:
    // What the screen passes of the line.
    struct Line {
        QString displayName;
        QString lineExpiry;
        qint64 lineProductId = 0;
        // The unit in square brackets, or one blank for no unit.
        QString unitLabel;
        purchases::InventoryLine line;
    };

    enum class Outcome { Closed, Saved, Deleted };

    ModernInventoryDialog(QWidget* context, const Line& line, BarcodeScannerService* scanner);

    // Shows the dialog until it closes; the result of a save is result().
    Outcome run();
    const purchases::InventoryResult& result() const { return m_result; }

    enum class Field {
        CurrentStock,
        NewQuantity,
        TotalCost,
        OldCost,
        NewCost,
        AverageCost,
        OldPrice,
        NewPrice,
        NewPrice2,
        NewPrice3,
        AveragePrice,
        Count
    };
    BarcodeAwareTextField* field(Field which) const { return m_fields[size_t(which)]; }
    QPushButton* expiryButton() const { return m_expiry; }

    void saveChanges();
    // The delete confirmation, then the delete when confirmed.
    void showDeleteConfirmation();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildField(Field which, const QString& label, const QString& hint, bool editable);
    void edited(Field which, const QString& text);
    void showForm();
    void selectDate();

    Line m_line;
    BarcodeScannerService* m_scanner = nullptr;
    purchases::InventoryForm m_form;
    purchases::InventoryResult m_result;
    Outcome m_outcome = Outcome::Closed;
    std::array<BarcodeAwareTextField*, size_t(Field::Count)> m_fields{};
    QPushButton* m_expiry = nullptr;
};
