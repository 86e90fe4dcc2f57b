/*
 * Describes the client list to the shared list screen, which does the work: reading, deleting and
 * editing go through the functions set here. An edit has two steps, since the client's texts are
 * read first and the form is opened by the function returned.
 */
#include "ui/clients/showamil.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "domain/clients/clientlist.h"
#include "domain/clients/clientrecord.h"
#include "ui/shell/screens.h"

namespace {

PartyListSide clientSide()
{
    PartyListSide side;
    side.screenName = "Showamil";
    side.listName = "clientList";
    side.logName = "client list";
    side.partyName = "client";
    // Showamil::model() casts to ClientListModel without a check, so this must create that type.
    side.model = [](QObject* parent) { return new ClientListModel(parent); };
    side.title = &S::disp1;
    side.read = clients::readDa;
    side.rule = clients::deleteRule;
    side.remove = clients::deleteClient;
    // There are three outcomes: a failure when the read goes wrong, an empty function when there
    // are no texts for this id, and otherwise a function that opens the form.
    side.edit = [](PartyListScreen& list, SqlDb& db, qint64 id) -> Result<std::function<void()>> {
        auto texts = clients::editTexts(db, id);
        if (!texts)
            return texts.failure();
        if (!texts.value())
            return std::function<void()>();
        // The id and texts are copied in, but the list is held by reference, so the function must
        // run while the screen exists.
        return std::function<void()>([&list, id, fields = texts.value()->toList()] {
            screens::push(&list, ScreenId::Editcl, {id, fields});
        });
    };
    side.right = &pos::salison28;
    side.askText = S::clientWillDelete();
    // Only a balance has its own message; each other reason to refuse is reported as the client
    // being linked.
    side.refusalText = [](parties::DeleteBlock block) {
        return block == parties::DeleteBlock::Balance ? S::clientHasBalance()
                                                      : S::clientLinked();
    };
    side.emptyText = S::clientNone();
    side.readsAgainOnShow = true;
    return side;
}

} // namespace

Showamil::Showamil(QWidget* parent)
    : PartyListScreen(clientSide(), parent)
{
}
