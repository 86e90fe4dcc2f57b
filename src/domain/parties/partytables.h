#pragma once

#include "domain/parties/party.h"

#include <QString>

namespace parties {

// Where each party keeps its invoices, their lines and their payments: a
// client's sales invoices (`fact`, lines `saledprod`, paid by `tasdidfact`
// rows) and a supplier's purchase invoices (`factb`, lines `buyprod`, paid
// by `tasdidfactb` rows). The names are this program's own, never typed
// text, so that SQL may be built from them.
struct InvoiceTables {
    QString invoices; // the invoice table
    QString id;       // its number
    QString party;    // the party's number on it
    QString lines;    // the lines of an invoice, on the same number column
    QString payments; // the payments by voucher
    QString links;    // the payments by an overpaid invoice
    QString linkFrom; // the overpaid invoice's column there
};

const InvoiceTables& tablesOf(Party party);

// Where each party keeps its own row: `amil` (`amil_num`, `amil_name`,
// balance `rasif`, debt `dmm`) and `resc` (`resc_num`, `resc_name`, balance
// `rasrec`, debt `resdmm`).
struct PartyTable {
    QString table;
    QString number;
    QString name;
    QString balance;
    QString debt;
    QString notFound; // the failure key of a row that is gone
    QString what;     // the party's name in a log's detail
};

const PartyTable& partyTableOf(Party party);

} // namespace parties
