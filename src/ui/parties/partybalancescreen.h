#pragma once

#include "domain/parties/partybalances.h"
#include "domain/parties/voucherreprint.h"
#include "ui/parties/balanceoperationheader.h"
#include "ui/parties/partylistpage.h"

#include <QMargins>
#include <QPointer>
#include <QSize>

#include <functional>

class PartyBalanceModel;
class QAction;
class QLabel;
class QMenu;
class QToolButton;

// What one side (the clients, the suppliers) gives its opening balances.
struct PartyBalanceSide {
    using Read = Result<Rows> (*)(SqlDb& db, const QString& text, parties::BalanceSign sign);
    using Text = QString (*)();

    const char* screenName;  // the page's object name
    const char* listName;    // the list's object name
    const char* menuName;    // the menu's object name
    const char* captionName; // the filter caption's object name
    const char* logName;     // how the log names a list that cannot be read
    std::function<PartyBalanceModel*(QObject* parent)> model;
    Read read;
    voucherreprint::Party party; // whose vouchers the menu reprints
    Text title;
    Text menuTexts[3]; // the report, the receipt's and the payment's reprint
    QString captionText;  // before the filter's word
    QString captionStyle;
    // The chosen filter is ticked and marked in its colour.
    bool marksFilter = false;
    QString menuStyle; // both menus' style sheet
    // The filter and menu buttons' least size and style sheet.
    QSize buttonMinimum;
    QString buttonStyle;
    bool searchCentred = false;
    int searchPointSize = 0; // 0: the field's own size
    QString headerStyle;     // the list's headings' style sheet
    int listPointSize = 0;   // the list's text and headings; 0: their own
    // The balances drawn as amounts on their colour's box, at this size; 0:
    // as plain text.
    int amountPointSize = 0;
    // The face of an empty list; empty: the empty table shows.
    QString emptyText;
    QMargins bodyMargins;
    // The space between the page's parts; -1: the style's.
    int spacing = -1;
    bool searchTakesFocus = false;
    BalanceOperationLook operation; // the operation dialog
};

// An opening-balances page: every party whose name contains the search
// text, all of them or only those whose balance has the sign chosen in the
// filter menu, with the balance in its "له" or "عليه" cell. A tap on a row
// (or Return on it) opens the balance operation dialog for that party, one
// at a time, whose save hands it to the side's `save`. The menu writes the
// side's document of the rows listed and reprints a voucher by its number.
class PartyBalanceScreen : public PartyListPage {
    Q_OBJECT
public:
    enum MenuItem { Report, ReprintReceipt, ReprintPayment };

    PartyBalanceModel* model() const { return m_model; }
    QLabel* filterCaption() const { return m_caption; }
    QMenu* menu() const { return m_menu; }
    // The filter's entries: all, "له" and "عليه", each with its place as data.
    QMenu* filterMenu() const { return m_filterMenu; }
    QAction* filterAction(parties::BalanceSign sign) const;
    QAction* menuAction(int item) const;

    // Reads the list again with the search text and the filter. A list that
    // cannot be read is said, and the rows shown stay: the list document
    // prints no empty list in place of one that could not be read.
    void reload() override;
    void setSign(parties::BalanceSign sign);

protected:
    PartyBalanceScreen(PartyBalanceSide side, QWidget* parent);

    // The dialog of the side, on `texts()`.
    virtual PartyOperationDialog* newOperation(const QString& partyName);
    // What Save does: refuses what the dialog holds under its field, or
    // posts it, closes the dialog and offers the voucher.
    virtual void save(PartyOperationDialog& dialog, qint64 partyId, const QString& partyName) = 0;
    // What the next operation dialog opens with.
    OperationTexts& texts() { return m_texts; }
    const OperationTexts& texts() const { return m_texts; }
    const BalanceOperationLook& look() const { return m_side.operation; }
    // The document of the rows listed.
    virtual void report() = 0;

private:
    // The operation dialog of the party shown at `row`.
    void operate(int row);
    QWidget* buildToolBar();
    void showFilter();
    void sizeColumns() override;
    void retranslate() override;

    PartyBalanceSide m_side;
    parties::BalanceSign m_sign = parties::BalanceSign::Any;
    OperationTexts m_texts;
    QPointer<PartyOperationDialog> m_operation;

    QToolButton* m_filterButton = nullptr;
    QMenu* m_filterMenu = nullptr;
    QToolButton* m_menuButton = nullptr;
    QMenu* m_menu = nullptr;
    QLabel* m_caption = nullptr;
    PartyBalanceModel* m_model = nullptr;
};
