#pragma once

#include "domain/parties/partyregister.h"
#include "ui/parties/partylistpage.h"
#include "ui/shell/screens.h"

#include <QSize>

#include <functional>

class PartyDebtsModel;
class QLabel;
class QMenu;
class QToolButton;

// What one side (the clients, the suppliers) gives its debts list.
struct PartyDebtsSide {
    using Read = Result<parties::DebtList> (*)(SqlDb& db, const QString& text);
    using Text = QString (*)();

    const char* screenName; // the page's object name
    const char* logName;    // how the log names the list ("client debts")
    std::function<PartyDebtsModel*(QObject* parent)> model;
    Read read;
    Text title;
    Text searchHint;
    Text menuTexts[3]; // the report, the receipt's and the payment's reprint
    bool forClients = false;     // which vouchers the menu reprints
    ScreenId settlement;         // the settle screen a line opens, given number and name
    int searchPointSize = 0;     // 0: the field's own size
    int listPointSize = 0;       // the list's text and, bold, its headings; 0: their own
    int headerPointSize = 0;
    QString menuStyle;           // the menu's and the menu button's style sheets
    QString menuButtonStyle;
    QSize menuButtonMinimum;
    // Each line ends with a message button that prepares a reminder.
    bool remindsByMessage = false;
    // The face of an empty list; empty: the empty table shows.
    QString emptyText;
    QString totalCaption;
    bool redCaption = false; // the caption in the red of the total
    bool searchTakesFocus = false;
};

// A debts list: every party whose name contains the search text and who
// still owes or is owed something on live credit invoices, with what
// remains on them and the total over the list. A click on a line (or Return
// on it) opens the settlement of that party's invoices, and the list is
// read again when it shows once more. The menu writes the remaining-amounts
// document from the invoices as they stand, and reprints a receipt or a
// payment voucher by its number.
class PartyDebtsScreen : public PartyListPage {
    Q_OBJECT
public:
    enum MenuItem { Report, ReprintReceipt, ReprintPayment };

    PartyDebtsScreen(PartyDebtsSide side, QWidget* parent);

    QMenu* menu() const { return m_menu; }
    QString totalText() const;

    // The list again, with the current search.
    void reload() override;
    void openSettlement(int row);

protected:
    // The remaining-amounts document, whatever the search.
    virtual void openReport() = 0;
    // The reminder of a line's message button.
    virtual void openReminder(const parties::DebtRow&) {}

    PartyDebtsModel* debtsModel() const { return m_model; }

private:
    void openLine(const QModelIndex& index);
    void sizeColumns() override;
    void retranslate() override;

    PartyDebtsSide m_side;
    QToolButton* m_menuButton = nullptr;
    QMenu* m_menu = nullptr;
    PartyDebtsModel* m_model = nullptr;
    QLabel* m_total = nullptr;
};
