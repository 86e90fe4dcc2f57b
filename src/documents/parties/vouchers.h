#pragma once

#include "documents/engine/document.h"
#include "documents/parties/partyframe.h"

#include <QString>

// The receipt and payment vouchers of clients and suppliers, on A4 and on
// the 80 mm roll, as printed the moment a voucher is saved or reprinted.
// One layout per paper; the party and the kind choose the texts.
namespace partydocs {

struct Voucher {
    Party party = Party::Client;
    bool receipt = true; // a receipt (`sand_type` 1) or a payment (2)
    qint64 number = 0;   // `sand_id`
    QString date;        // printed as passed
    QString time;        // A4 only; its Arabic-Indic digits print as Western digits
    QString name;        // the party's name
    double amount = 0;
    // Above 0 the party owes the shop ("عليكم"); 0 or below the shop owes
    // the party ("لكم"). The voucher prints its magnitude.
    double balance = 0;
    QString statement; // `byn`
    QString logo;      // `store_image`
    int places = 2;
    QString words; // A4: the amount in words
    QString currency; // A4: the shop's currency (`omla`), named by the amount's label
    // The roll's shop lines.
    QString shopName;
    QString phone;
    QString address;
};

// The A4 voucher: a flowing A4 page, margins 10, 20, 10, 20.
doc::Document voucherA4(const Voucher& v);
// The roll voucher: one page of the 80 mm roll as long as its content.
doc::Document voucher80(const Voucher& v);

} // namespace partydocs
