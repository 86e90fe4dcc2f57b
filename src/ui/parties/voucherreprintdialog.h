#pragma once

#include "data/sqldb.h"
#include "domain/parties/voucherreprint.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The number dialog of a voucher reprint: "رقم السند" and a number field
// that has the focus, `S.Save` and `S.Cancel`. Every change of the text
// that reads as a whole number becomes the number (0 at the start); `S.Save`
// looks that number up, Enter the text as it stands (nothing when it is no
// whole number). A miss shows "لايوجد سند قبض بهذا الرقم" over the dialog,
// which stays open for another number; a find closes it and hands the
// voucher on. The kind and the party choose the title and the table.
class VoucherReprintDialog : public QDialog {
    Q_OBJECT
public:
    using Found = std::function<void(const voucherreprint::StoredVoucher&)>;

    VoucherReprintDialog(voucherreprint::Party party, voucherreprint::Kind kind, Found found, QWidget* parent);

    // The whole reprint over `context`: the number dialog, then on a find
    // the paper choice, then the print. Returns once the number dialog is open.
    static VoucherReprintDialog* start(QWidget* context, voucherreprint::Party party, voucherreprint::Kind kind);

    qint64 number() const { return m_number; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void lookUp();
    void retranslate();

    voucherreprint::Party m_party;
    voucherreprint::Kind m_kind;
    Found m_found;
    qint64 m_number = 0;
    SqlDb m_db;
    QLineEdit* m_field = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
