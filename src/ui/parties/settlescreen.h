#pragma once

#include "base/result.h"
#include "data/sqldb.h"
#include "ui/parties/paymentdialog.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class OpenInvoicesModel;
class PageBar;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;

// The settle screen of one party (a client's or a supplier's open credit
// invoices): the title bar, the search by invoice number with the menu of
// the two invoice reports beside it, the table of the invoices with a menu
// cell on each row, and the foot with the party's name, the total
// remaining and the Payment button that pays all of them. A tap on an
// invoice, or Return on it, pays that one; its menu cell (or Return there,
// or the menu key) opens the invoice menu. Each side says its texts and
// look, reads its invoices and posts its payments.
//
// Both payments run alike: the dialog opens on the screen's payment date
// (today at opening; a date chosen in a dialog is proposed again to the
// next one), Payment checks what was typed, leaves an excess without the
// tick unwritten, posts, and either closes the dialog and hands the posting
// to the side, or says the refusal in the dialog.
class SettleScreen : public QWidget {
    Q_OBJECT
public:
    enum ReportItem { DetailedReport, TotalsReport };

    // The screen's widgets, as the side's look styles them.
    struct Parts {
        QWidget* page = nullptr;
        PageBar* bar = nullptr;
        QLineEdit* search = nullptr;
        QToolButton* reportButton = nullptr;
        QMenu* reportMenu = nullptr;
        QTableView* view = nullptr;
        QLabel* party = nullptr;
        QLabel* totalCaption = nullptr;
        QLabel* total = nullptr;
        QPushButton* payment = nullptr;
        QHBoxLayout* foot = nullptr; // the row of the foot bar, for the side's look to fill
    };

    struct Side {
        QString objectName;
        QString title;
        QString partyCaption;      // before the party's name in the foot
        bool isolateName = false;  // the name kept apart from the caption's direction
        QString reportTexts[2];    // the items of the report menu, in ReportItem order
        bool searchCard = false;   // the search and its menu button on a white card of their own
        int bodySpacing = -1;      // between the search and the table; -1 for the layout's
        int rowHeight = 0;         // of the table's rows
        int methods[3] = {};       // the codes of cash, cheque and card
        QString logName;           // before what the console is told
        QString amountText;        // the amount field's text at opening
        QString (*surplusCaption)() = nullptr; // the pay-all's offer to put the excess on the balance
        QString aboveDebtKey;      // the pay-all refusal of a debt paid meanwhile elsewhere
        QString dialogNames[2];    // of the pay-all and pay-one dialogs; none for the dialog's own
        // The pay-all reads the invoices again and starts on today's date,
        // keeping no date chosen in it.
        bool freshPayAll = false;
        bool reloadsOnRefusal = false; // a refused pay-one reads the invoices again
        // A statement found empty in the pay-all stays said until it is
        // edited, also when the dialog is opened again.
        bool keepsStatementError = false;
        // Says what stops the payment under its field: false when something
        // does. `most` is the rest of the one invoice paid.
        bool (*passes)(PaymentDialog& dialog, std::optional<double> most) = nullptr;
        QString (*payOneTitle)(qint64 invoice) = nullptr;
        QString (*restText)(double rest) = nullptr; // what the pay-one dialog shows is owed
        // Fonts, colours and cells of the parts; lays the party's name, the
        // total and the Payment button out in the foot bar.
        std::function<void(const Parts&)> look;
    };

    qint64 partyId() const { return m_partyId; }
    const QString& partyName() const { return m_partyName; }
    QTableView* view() const { return m_parts.view; }
    QLineEdit* searchField() const { return m_parts.search; }
    QMenu* reportMenu() const { return m_parts.reportMenu; }
    QPushButton* paymentButton() const { return m_parts.payment; }
    QString totalText() const;
    const QString& paymentDate() const { return m_paymentDate; }

    // Reads the invoices (with the search) and the total again.
    virtual void reload() = 0;
    // The pay-all dialog, and the pay-one dialog of the invoice at `row`;
    // none while one is open, or for no invoice.
    PaymentDialog* openPayAll() { return openPayment(0, 0); }
    PaymentDialog* openPayOne(int row);

protected:
    // What a payment's posting gives the side.
    struct Posted {
        qint64 voucher = 0;
        QString time;
        double amount = 0; // as posted, at the shop's decimals
    };

    SettleScreen(Side side, OpenInvoicesModel* model, qint64 partyId, const QString& partyName, QWidget* parent);

    virtual void invoiceMenuChosen(int row) = 0;
    virtual void reportChosen(ReportItem item) = 0;
    // Posts the pay-all (`invoice` 0) or the pay-one.
    virtual Result<Posted> post(PaymentDialog& dialog, qint64 invoice) = 0;
    // After the posting, once the dialog is closed.
    virtual void paid(PaymentDialog& dialog, const Posted& posted, qint64 invoice) = 0;

    const Parts& parts() const { return m_parts; }
    void setTotalText(const QString& text);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

    SqlDb m_db;
    double m_openDebt = 0; // what a pay-all may spread, as last read

private:
    void openCell(const QModelIndex& index);
    void retranslate();
    PaymentDialog* openPayment(qint64 invoice, double rest);
    void pay(PaymentDialog& dialog, qint64 invoice, double rest);

    Side m_side;
    qint64 m_partyId = 0;
    QString m_partyName;
    OpenInvoicesModel* m_model = nullptr;
    Parts m_parts;
    QString m_paymentDate;
    QPointer<PaymentDialog> m_dialog;
    bool m_statementError = false; // the pay-all dialog's, kept across its openings
};
