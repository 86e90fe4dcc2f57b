#pragma once

#include "base/result.h"
#include "domain/reports/reportperiod.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

class SqlDb;
namespace sqliteraw {
class Cells;
}

// The invoice lists of the report centre: the live sales or purchase
// invoices of a period, narrowed by a search and by payment type, and the
// invoices of a period with their lines as the invoice-list documents print
// them (one part per invoice).
namespace reportdata {

enum class InvoiceSide { Sales, Purchases };

// What the search field of a list asks for.
struct InvoiceSearch {
    enum class Kind {
        All,     // the empty text, or the number 0
        Number,  // one invoice number
        Party,   // the parties whose name holds the text
        Nothing, // a text that reads as a number but is no invoice number
    };
    Kind kind = Kind::All;
    qint64 number = 0;
    QString text;
};

// Digits alone (Western or Arabic-Indic) are an invoice number; another
// text that reads as a number ("1.5", "-3", "1e3") names no invoice and
// finds nothing; any other text is a party name.
InvoiceSearch classifySearch(const QString& typed);

// The payment-type boxes of a list: a box that is off hides its type.
struct PayTypes {
    bool cash = true;   // 5
    bool credit = true; // 4
    bool card = true;   // 3
    bool cheque = true; // 2
};

// One row of a list.
struct ListedInvoice {
    qint64 id = 0;
    double total = 0;
    QString party; // empty without a party; "Unknown" when its row is gone
    QString time;
    QString date;
    int type = 0; // `fact_type`
};

} // namespace reportdata

// Moved as bytes when a list grows: their members are.
Q_DECLARE_TYPEINFO(reportdata::ListedInvoice, Q_RELOCATABLE_TYPE);

namespace reportdata {

// The name a listed or printed invoice shows for a party id whose row is gone.
inline const QString unknownParty = QStringLiteral("Unknown");

// The live invoices of the period by the search and the boxes: every one
// in invoice order; one number (nothing when it is outside the period or
// not live); or the invoices of the parties whose name holds the text,
// party after party in their table order, each in invoice order. A text
// that matches no party lists nothing.
Result<QList<ListedInvoice>> listInvoices(SqlDb& db, InvoiceSide side, const Period& period,
                                          const InvoiceSearch& search, const PayTypes& types);

// An invoice of an invoice-list document: its head and its lines.
struct SheetLine {
    QString name;  // the product name, with "[unit]" unless its unit is " " or the product is gone
    double prix = 0;
    double qunt = 0;
    double total = 0;
};

} // namespace reportdata

Q_DECLARE_TYPEINFO(reportdata::SheetLine, Q_RELOCATABLE_TYPE);

namespace reportdata {

struct InvoiceSheet {
    QString mord;  // the party name by the rule of the lists
    qint64 idf = 0;
    // The amounts of the invoice; a quotation has none.
    bool hasAmounts = true;
    double tf = 0;  // total
    double tr = 0;  // rest
    double tp = 0;  // paid
    double rms = 0; // discount (`rimis`)
    double tax = 0;
    QString day;  // the date and time of a return, which its document prints
    QString time;
    QList<SheetLine> lines; // never empty: an invoice without lines is left out
};

} // namespace reportdata

Q_DECLARE_TYPEINFO(reportdata::InvoiceSheet, Q_RELOCATABLE_TYPE);

namespace reportdata {

// One read of invoices joined to their lines, in invoice order then line
// order; the lines of one invoice gathered under its head. The columns:
// id, party name, total, rest, paid, discount, tax, line name, price,
// quantity, line total (the amounts read only with `amounts`). `onHead`,
// when given, fills each new sheet from its invoice's first row, for the
// columns after these eleven (a return's date and time).
Result<QList<InvoiceSheet>> sheetsOf(SqlDb& db, const QString& sql, const QVariantList& args, bool amounts,
                                     const std::function<void(InvoiceSheet&, const sqliteraw::Cells&)>& onHead = {});

// The live credit sales of the period (the deferred invoices report).
Result<QList<InvoiceSheet>> deferredInvoices(SqlDb& db, const Period& period);
// The quotations dated (column `time`) in the period, without amounts.
Result<QList<InvoiceSheet>> quotations(SqlDb& db, const Period& period);
// Every live sales invoice of the period, of any payment type.
Result<QList<InvoiceSheet>> liveSalesInvoices(SqlDb& db, const Period& period);

} // namespace reportdata
