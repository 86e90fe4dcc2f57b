#pragma once

#include "documents/purchases/purchaselabels.h"
#include "domain/purchases/purchasedocs.h"
#include "ui/widgets/overlaydialog.h"

#include <QList>

class BarcodeScannerService;
class BarcodeAwareTextField;
class QCheckBox;
class QLabel;
class QPushButton;
class CustomSwitch;

// "طباعة باركود" after a purchase save: the products of the saved purchase
// that get labels, then the label size, count and parts left out, then the
// labels on the label printer, one job each.
namespace purchaselabels {

// `_NewBuyScreenState._printLabelsAction`: both dialogs open over `over`
// and work on their own copy of `lines`; the currency and the shop name are
// the purchase screen's. Returns when the dialogs have closed.
void printLabelsAction(QWidget* over, const QList<purchases::SavedPurchaseLine>& lines, BarcodeScannerService* reader,
                       const QString& currency, const QString& shopName);

} // namespace purchaselabels

// The products of the purchase, each with its box; Save keeps the ticked
// lines, Cancel and a tap outside keep none.
class LabelPickDialog : public OverlayDialog {
    Q_OBJECT
public:
    LabelPickDialog(QWidget* over, QList<purchases::SavedPurchaseLine> lines);

    // The lines whose product is ticked, in their order.
    QList<purchases::SavedPurchaseLine> kept() const { return m_selection.kept(m_lines); }

private:
    void showTicks();

    QList<purchases::SavedPurchaseLine> m_lines;
    purchasedocs::LabelSelection m_selection;
    QCheckBox* m_all = nullptr;
    QList<QCheckBox*> m_boxes;
};

// The size, the count, "رصيد المنتج" and the parts left out; "متابعة" prints
// and closes, or says under the count why nothing (or not all) was printed
// and stays open.
class LabelSettingsDialog : public OverlayDialog {
    Q_OBJECT
public:
    LabelSettingsDialog(QWidget* over, QList<purchases::SavedPurchaseLine> lines, BarcodeScannerService* reader,
                        const QString& currency, const QString& shopName);

    const purchasedocs::LabelChoice& choice() const { return m_choice; }
    // The labels sent by the last "متابعة".
    int sent() const { return m_sent; }

private:
    void choose(labels::LabelKind kind);
    void print();

    QList<purchases::SavedPurchaseLine> m_lines;
    purchasedocs::LabelChoice m_choice;
    int m_sent = 0;
    QPushButton* m_size50 = nullptr;
    QPushButton* m_size40 = nullptr;
    BarcodeAwareTextField* m_count = nullptr;
    QWidget* m_shopRow = nullptr;
    QLabel* m_error = nullptr;
};
