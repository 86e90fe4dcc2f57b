#pragma once

#include "data/row.h"
#include "documents/common/printjob.h"
#include "documents/labels/labelbatch.h"
#include "ui/catalogue/labeldialogparts.h"
#include "ui/widgets/overlaydialog.h"

class CustomSwitch;
class QCheckBox;
class QLineEdit;
class QPushButton;

// "صناعة باركود": single labels of the ticked products on the label roll,
// 50 x 40 or 40 x 20 mm, each label one job on the label printer. Its
// options live while it is open. "متابعة" prints the repetitions of each
// product in row order (or, with the stock count, the product's whole
// stock, none at or below 0) and closes; typing that is no whole number,
// or a negative one, no label printer, or a job that fails keeps it open
// with a message.
class RollLabelsDialog : public OverlayDialog {
    Q_OBJECT
public:
    RollLabelsDialog(QWidget* context, const Rows& selected, const QString& currency, const QString& shopName,
                     printjob::Sender sender = printjob::printService);

    void chooseSize(labels::LabelKind kind);
    labels::LabelKind size() const { return m_kind; }
    void print();

private:
    void showSize();

    Rows m_selected;
    QString m_currency;
    QString m_shopName;
    printjob::Sender m_sender;
    labels::LabelKind m_kind = labels::LabelKind::Label40x20;
    QPushButton* m_large = nullptr;
    QPushButton* m_small = nullptr;
    QLineEdit* m_repetitions = nullptr;
    QCheckBox* m_byStock = nullptr;
    labeldialogparts::HideSwitches m_hide;
    CustomSwitch* m_hideShopName = nullptr;
    QWidget* m_shopNameRow = nullptr;
};
