#pragma once

#include "domain/counter/lineeditor.h"
#include "ui/widgets/overlaydialog.h"

#include <array>

class BarcodeAwareTextField;
class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;
class QWidget;
class Shop;

// The line editor of a cart row: the three price levels and the price, the
// quantity (focused, its text selected) with the amount, the discount with
// its percentage, the price after the discount, a note that is not kept,
// the stock and, where the shop shows it, the cost behind a tap. Save, or
// the main keyboard's Enter anywhere in the dialog, runs the save; the
// keypad's Enter does not. Cancel, Escape or a tap outside leave the line
// as it was.
class LineEditorDialog : public OverlayDialog {
    Q_OBJECT
public:
    // What closed the dialog.
    enum class Closed { Unchanged, Saved, Short };

    LineEditorDialog(Shop& shop, const counter::LineEdit& edit);

    // A tap on a cart row: the editor over the counter, then the counter
    // shown again (with the stock alert when the quantity went beyond the
    // stock).
    static void run(Shop& shop, int row);

    Closed closedBy() const { return m_closed; }

    BarcodeAwareTextField* priceField() const { return m_price; }
    BarcodeAwareTextField* quantityField() const { return m_quantity; }
    BarcodeAwareTextField* discountField() const { return m_discount; }
    QPushButton* levelButton(int level) const;
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPriceBox();
    QWidget* buildQuantityRow();
    QWidget* buildDiscountRow();
    QWidget* buildCostRow();
    // Shows the editor's values again.
    void redraw();
    void showError(counter::LineField field, const QString& text);

    Shop& m_shop;
    counter::LineEdit m_edit;
    counter::LineRights m_rights;
    Closed m_closed = Closed::Unchanged;
    bool m_saving = false;

    std::array<QPushButton*, 3> m_levels{};
    BarcodeAwareTextField* m_price = nullptr;
    BarcodeAwareTextField* m_quantity = nullptr;
    BarcodeAwareTextField* m_amount = nullptr;
    BarcodeAwareTextField* m_discount = nullptr;
    BarcodeAwareTextField* m_percent = nullptr;
    BarcodeAwareTextField* m_note = nullptr;
    std::array<QLabel*, 3> m_errors{};
    QWidget* m_netRow = nullptr;
    QLabel* m_net = nullptr;
    QWidget* m_costRow = nullptr;
    QLabel* m_cost = nullptr;
    QGraphicsOpacityEffect* m_costFade = nullptr;
};
