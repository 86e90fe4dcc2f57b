#pragma once

#include "documents/engine/document.h"
#include "documents/sales/invoicepage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// The 80 mm ticket, shared by the sale ticket and the purchase ticket: the
// shop's picture, name, address and phone, the title, the type and number,
// the time and date, the seller, the party, the lines, the counts, the
// totals and the foot, in one centred column on a page as long as its
// content. The layouts work out their texts; this page only places them.
namespace salesdocs {

struct TicketPage {
    QString logoBase64;
    bool logoPlaceholder = true; // a gap of 1 point where no picture is
    QString shopName, shopAddress, shopPhone; // as printed
    QString title;
    QString typeText, numberText; // the row pushed to the ends
    QString timeText, dateText;   // and the next one
    QString sellerLine;           // none when empty
    QStringList partyLines;
    // Heads of the lines table: total, price, quantity, product.
    QString lineTotalHead, priceHead, quantityHead, productHead;
    QList<PageLine> lines;
    QString piecesText, countText;
    std::vector<std::pair<QString, QString>> totals; // amount, caption
    bool ruleAfterTotals = true;
    QString footer;
    std::optional<QString> barcode;
    double bottomMargin = 5;
};

doc::Document ticketPage(const TicketPage& page);

// Ticket text in "assets/ht.ttf", right to left, centred.
doc::TextStyle ticketText(double size);

} // namespace salesdocs
