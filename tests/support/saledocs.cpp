#include "support/saledocs.h"

#include "base/money.h"

namespace support {

using namespace salesdocs;

// The stored amounts follow from the lines: 2 x 95 + 1.5 x 400 + 3 x 200 = 1390. Taking off the
// typed 10 leaves 1380, which is 1000 plus 380. The 2.25 is the tax of the second line, 1.5 x 1.5.
// A test that changes a line must change these too, as nothing here recomputes them.
SaleDocument fixtureSale()
{
    SaleDocument s;
    s.paymentType = Credit;
    s.number = 123;
    s.date = QStringLiteral("2024-03-05");
    s.time = QStringLiteral("14:30:05");
    s.seller = QStringLiteral("Karim");
    s.shop.name = QStringLiteral("متجر النور");
    s.shop.address = QStringLiteral("Rue 5, Oran");
    s.shop.phone = QStringLiteral("0550123456");
    s.shop.nif = QStringLiteral("00123");
    // The word null, a null QString and a single space are different values; a check with isEmpty
    // alone would take the first and the last for real text.
    s.shop.nis = QStringLiteral("null");
    s.shop.ai = QString();
    s.shop.rc = QStringLiteral("RC77");
    s.shop.logoBase64 = QStringLiteral("null");
    s.shop.stampBase64 = QStringLiteral(" ");
    s.shop.currencyUnit = QStringLiteral("دينار");
    s.shop.fractionUnit = QStringLiteral("سنتيم");
    s.clientId = 9;
    s.client = ClientBlock{QStringLiteral("أحمد"), QStringLiteral("حي السلام"), QStringLiteral("0661000000"),
        QStringLiteral("NIF9"), QStringLiteral("null"), QString(), QStringLiteral("RC9")};
    s.previousBalance = 0.0;
    s.currentBalance = -250.0;
    s.counterTotal = 1290.0;
    s.counterDiscount = 10.0;
    // Lines: 2 x (100 - 5), 1.5 x 400 with 1.5 tax, 3 x 200.
    s.lines = {
        SaleLine{QStringLiteral("قهوة"), QStringLiteral("علبة"), 2.0, 100.0, 5.0, 0.0},
        SaleLine{QStringLiteral("Sugar"), std::nullopt, 1.5, 400.0, 0.0, 1.5},
        SaleLine{QStringLiteral("شاي"), QStringLiteral(" "), 3.0, 200.0, 0.0, 0.0},
    };
    // Stored as the posting writes it: the discount holds the typed 10 and
    // the line discounts 2 x 5.
    s.stored = StoredAmounts{1390.0, 1000.0, 380.0, 20.0, 0.0, 2.25};
    s.decimals = 2;
    return s;
}

// No two captions share a text, so a test can tell which one was printed.
TicketCaptions fixtureCaptions()
{
    TicketCaptions c;
    c.number = QStringLiteral("الرقم");
    c.paymentKind = QStringLiteral("النوع");
    c.lineTotal = QStringLiteral("الإجمالي");
    c.total = QStringLiteral("إجمالي ف");
    c.discount = QStringLiteral("الخصم");
    c.product = QStringLiteral("المنتج");
    c.price = QStringLiteral("السعر");
    c.quantity = QStringLiteral("الكمية");
    c.clientName = QStringLiteral("إسم العميل");
    c.clientPhone = QStringLiteral("رقم الهاتف");
    c.clientAddress = QStringLiteral("عنوان العميل");
    c.paid = QStringLiteral("المدفوع");
    c.remainder = QStringLiteral("الباقي");
    c.footer = QStringLiteral("نشكركم على زيارتكم");
    c.title = QStringLiteral("فاتورة مبيعات");
    c.paymentText = QStringLiteral("اجل");
    return c;
}

QString fakeWords(double amount, int places, const arabicwords::Unit& unit, const arabicwords::Unit& subunit)
{
    // Chained arg calls fill the lowest marker left, so their order must stay whole, unit,
    // fraction, subunit.
    const money::AmountParts parts = money::splitAmount(places, amount);
    return QStringLiteral("%1 %2 | %3 %4").arg(parts.whole).arg(unit.unit).arg(parts.fraction).arg(subunit.unit);
}

} // namespace support
