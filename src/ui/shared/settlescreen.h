#pragma once

#include "data/sqldb.h"
#include "ui/shared/paymentdialog.h"

#include <QWidget>

#include <functional>

class OpenInvoicesModel;
class PageBar;
class QFrame;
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
    };

    struct Side {
        QString objectName;
        QString title;
        QString partyCaption;      // before the party's name in the foot
        bool isolateName = false;  // the name kept apart from the caption's direction
        QString reportTexts[2];    // the items of the report menu, in ReportItem order
        bool searchCard = false;   // the search and its menu button on a white card of their own
        int bodySpacing = -1;      // between the search and the table; -1 for the layout's
        // Fonts, colours and cells of the parts; gives the foot bar, which
        // holds the party's name, the total and the Payment button.
        std::function<QWidget*(const Parts&)> look;
    };

    qint64 partyId() const { return m_partyId; }
    const QString& partyName() const { return m_partyName; }
    QTableView* view() const { return m_parts.view; }
    QLineEdit* searchField() const { return m_parts.search; }
    QMenu* reportMenu() const { return m_parts.reportMenu; }
    QPushButton* paymentButton() const { return m_parts.payment; }
    QString totalText() const;
    // What both payment dialogs of the screen show alike: the captions, the
    // shop's decimals, the cash, cheque and card chips with the side's codes
    // (cash first and chosen), Payment and Cancel.
    static PaymentDialog::Setup paymentSetup(int cash, int cheque, int card);

protected:
    SettleScreen(Side side, OpenInvoicesModel* model, qint64 partyId, const QString& partyName, QWidget* parent);

    // Reads the invoices (with the search) and the total again.
    virtual void reload() = 0;
    virtual void payAllChosen() = 0;
    virtual void payOneChosen(int row) = 0;
    virtual void invoiceMenuChosen(int row) = 0;
    virtual void reportChosen(ReportItem item) = 0;

    const Parts& parts() const { return m_parts; }
    void setTotalText(const QString& text);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

    SqlDb m_db;

private:
    void openCell(const QModelIndex& index);
    void retranslate();

    Side m_side;
    qint64 m_partyId = 0;
    QString m_partyName;
    OpenInvoicesModel* m_model = nullptr;
    Parts m_parts;
};
