#pragma once

#include <QList>
#include <QString>

#include <optional>

// What the sale invoice (A4, A5) and the 80 mm ticket print of one counter
// sale or price quote. The print paths fill it from the cart, the data file
// and the print preferences; the layouts only read it. Texts are taken as
// stored: a NULL column may arrive as "null" or as the empty text, and the
// layouts treat both as no value.
namespace salesdocs {

// Payment types of a sale (`fact_type`).
enum PaymentType : int {
    Quote = 1,
    Cheque = 2,
    Card = 3,
    Credit = 4,
    Cash = 5,
};

// One cart line, or one stored line of the invoice.
struct SaleLine {
    QString productName;
    std::optional<QString> priceUnit; // none when the line carries no unit
    double quantity = 0.0;
    double ppp = 0.0;   // unit price before the line discount
    double rimis = 0.0; // discount on one unit
    double tax = 0.0;   // tax of one unit
};

// The settings row `iadadat` as the sale documents print it.
struct ShopBlock {
    QString name;        // `Storename`, or what the caller passes instead
    QString address;     // `address`
    QString phone;       // `phone`
    QString nif;         // `nd`
    QString nis;         // `ntihsa`
    QString ai;          // `nai`
    QString rc;          // `nst`
    QString logoBase64;  // `store_image`
    QString stampBase64; // `signator`
    QString currencyUnit;  // `omla`
    QString fractionUnit;  // `omlapart`
};

// The client row `amil`.
struct ClientBlock {
    QString name;    // `amil_name`
    QString address; // `amil_address`
    QString phone;   // `amil_number`
    QString nif;     // `amil_nmmf`
    QString nis;     // `amil_nmrc`
    QString ai;      // `amil_nmai`
    QString rc;      // `amil_nmnis`
};

// The amounts of the invoice row `fact` of a posted sale.
struct StoredAmounts {
    double total = 0.0;    // `total`
    double paid = 0.0;     // `paye`
    double rest = 0.0;     // `rest`
    double discount = 0.0; // `rimis`: the invoice discount plus the line discounts
    double returned = 0.0; // `returner`, 0 when NULL
    // `tax`: the tax the invoice was charged, as stored; none when NULL.
    std::optional<double> tax;
};

struct SaleDocument {
    int paymentType = Cash;
    qint64 number = 0; // `fact_id`, or `bon_id` of a quote
    QString date;      // "yyyy-MM-dd"
    QString time;      // "HH:mm:ss"
    QString note;      // empty when none
    QString seller;    // display name of the logged-in user, empty when none

    ShopBlock shop;
    qint64 clientId = 0;                // 0 for a sale without a client
    std::optional<ClientBlock> client;  // required when clientId is not 0

    double previousBalance = 0.0; // the client's balance before the sale
    double currentBalance = 0.0;  // and after it (positive: the shop owes)

    // The counter's totals: used for a quote, and the discount decides
    // whether the invoice shows a discount row.
    double counterTotal = 0.0;
    double counterDiscount = 0.0; // the discount typed for the whole invoice

    // Required for payment types 2 to 5: their printed amounts are the
    // stored ones.
    std::optional<StoredAmounts> stored;

    QList<SaleLine> lines;
    bool showLineDiscount = false; // preference `bool7`
    bool showBarcode = false;      // preference `bool8`
    int decimals = 2;              // decimal places of money
};

// Texts the caller chooses for the A4 and A5 invoice.
struct InvoiceTexts {
    QString title;          // unless the payment type is a quote
    QString paymentCaption; // printed after "نوعها :"
    QString footer;
};

// The captions of the ticket (the invoice captions of the print settings;
// an absent caption is passed as the empty text).
struct TicketCaptions {
    QString number;        // m1, `text5`
    QString paymentKind;   // m2, `text4`
    QString lineTotal;     // m3, `text14`
    QString total;         // m4, `text15`
    QString discount;      // m6, `text17`
    QString product;       // m7, `text11`
    QString price;         // m8, `text13`
    QString quantity;      // m9, `text12`
    QString clientName;    // m10, `text8`
    QString clientPhone;   // m11, `text9`
    QString clientAddress; // m12, `text10`
    QString paid;          // m13, `text19`
    QString remainder;     // m14, `text20`
    QString footer;        // tf, `textf1` or the caller's default
    QString title;
    QString paymentText;
};

} // namespace salesdocs
