#pragma once

#include "data/row.h"
#include "domain/parties/party.h"

#include <QString>

#include <functional>

class QDialog;
class QWidget;
class SqlDb;

// The question a checkout asks when the party name typed without a pick is
// the name of two parties or more: which one is meant. It lists them with
// their number, phone and balance; the one chosen is handed on, and
// nothing happens when the question is left.
namespace samenamechoice {

// Asks when `typedName` is shared and gives true; gives false (asking
// nothing) when the name is blank, no one's or one party's, or cannot be
// read, so that the caller goes on. `chosen` gets the row picked ("id",
// "name", "phone", "balance").
bool askWhenShared(QWidget* parent, SqlDb& db, parties::Party party, const QString& typedName,
                   std::function<void(const Row&)> chosen);

// The question over `parent` for these parties; closed, it deletes itself.
QDialog* ask(QWidget* parent, parties::Party party, const Rows& parties, std::function<void(const Row&)> chosen);

} // namespace samenamechoice
