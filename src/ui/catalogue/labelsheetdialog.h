#pragma once

#include "data/row.h"
#include "documents/common/printjob.h"
#include "ui/catalogue/labeldialogparts.h"
#include "ui/widgets/overlaydialog.h"

class QCheckBox;
class QLineEdit;

// " صناعة باركود - A4 -": the ticked products as a sheet of labels on A4
// paper, printed on the document printer. Labels per row and repetitions
// shape the sheet; the label height, font size, margins, hide switches and
// stock count are shown with their defaults and kept while it is open.
// "متابعة" prints and leaves the dialog open; a count that is not a whole
// number of at least 1, no document printer or a job that fails gives a
// message and prints nothing.
class LabelSheetDialog : public OverlayDialog {
    Q_OBJECT
public:
    LabelSheetDialog(QWidget* context, const Rows& selected, printjob::Sender sender = printjob::printService);

    void print();

private:
    Rows m_selected;
    printjob::Sender m_sender;
    QLineEdit* m_perRow = nullptr;
    QLineEdit* m_repetitions = nullptr;
    QCheckBox* m_byStock = nullptr;
    QLineEdit* m_height = nullptr;
    QLineEdit* m_fontSize = nullptr;
    labeldialogparts::HideSwitches m_hide;
    QLineEdit* m_across = nullptr;
    QLineEdit* m_down = nullptr;
};
