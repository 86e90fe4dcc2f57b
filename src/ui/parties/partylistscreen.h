#pragma once

#include "domain/parties/partyregister.h"
#include "ui/parties/partylistmodel.h"
#include "ui/parties/partylistpage.h"

#include <QDebug>

#include <functional>

class PartyListScreen;

// What one side (the clients, the suppliers) gives its party list.
struct PartyListSide {
    // Reads what the edit of a party needs and gives what opens it, or an
    // empty function when the party is gone meanwhile.
    using Edit = std::function<Result<std::function<void()>>(PartyListScreen& list, SqlDb& db, qint64 id)>;
    using Read = std::function<Result<Rows>(SqlDb& db, const QString& text)>;
    using Rule = std::function<Result<parties::DeleteBlock>(SqlDb& db, qint64 id, int places)>;

    const char* screenName; // the page's object name
    const char* listName;   // the table's object name
    const char* logName;    // how the log names the list ("client list")
    const char* partyName;  // how the log names one party ("client")
    std::function<PartyListModel*(QObject* parent)> model;
    QString (*title)();
    Read read;
    Rule rule;   // what keeps a party from being deleted
    Rule remove; // the delete, which runs the rule again
    Edit edit;
    const bool* right; // the right to edit the register, asked for an edit and a delete
    QString askText;                                // the delete confirmation
    std::function<QString(parties::DeleteBlock)> refusalText; // why a delete is refused
    QString askName;     // the object name of the confirmation; empty: none given
    QString refusalName; // the object name of the refusal; empty: none given
    // The face of an empty list (a picture and this text); empty: the empty
    // table shows.
    QString emptyText;
    // A list that cannot be read is said in the red bar too.
    bool saysReadFailure = false;
    // The list is read again whenever the page shows again (back from an
    // edit that is a page of its own).
    bool readsAgainOnShow = false;
};

// A party list: every party whose name contains the search text, in
// ascending number, with its number, name, phone and a delete cell. A click
// on a row (or Return on the selected row) opens the edit; the delete cell
// (or the Delete key) deletes the party when nothing refers to it, after a
// confirmation. Both are guarded by the right to edit the register.
class PartyListScreen : public PartyListPage {
    Q_OBJECT
public:
    PartyListScreen(PartyListSide side, QWidget* parent);

    PartyListModel* model() const { return m_model; }

    // Reads the list again with the current search text.
    void reload() override;
    void openEdit(qint64 id);
    void askDelete(qint64 id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void deleteParty(qint64 id);
    void refuseDelete(parties::DeleteBlock block);
    void sizeColumns() override;
    void retranslate() override;
    QDebug warn() const;

    PartyListSide m_side;
    PartyListModel* m_model = nullptr;
};
