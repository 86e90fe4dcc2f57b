#include "documents/parties/statements.h"

#include "documents/common/numbertext.h"

#include <cmath>

namespace partydocs {

namespace {

ReportSpec accountFrame(const QString& title, const DocumentHead& head, Party party, const PartyName& who)
{
    ReportSpec spec = partyFrame(Profile::Small, title, head, periodBlocks());
    spec.extraLines = {partyLine(party, who)};
    // The columns share the width in proportion to their widths; the
    // totals and the final row stand under them.
    spec.sizing = doc::ColumnSizing::Shares;
    spec.numbered = true;
    spec.numberWidth = 10;
    spec.numberHeadingFont = doc::Font::Default;
    return spec;
}

ReportColumn filled(ReportColumn c, std::optional<QColor> fill = {})
{
    c.fill = fill;
    return c;
}

// The columns of both documents, in reading order: the date, the credit,
// the debit, the statement's own balance when it has one, the statement.
std::vector<ReportColumn> accountColumns(bool rtlDate, QColor credit, QColor debit, bool balance)
{
    std::vector<ReportColumn> c;
    c.push_back(filled(rtlDate ? textColumn(QStringLiteral("التاريخ"), QString(), 80)
                              : figureColumn(QStringLiteral("التاريخ"), QString(), NumberForm::Value, 80)));
    c.push_back(filled(figureColumn(QStringLiteral("له"), QString(), NumberForm::Value, 60), credit));
    c.push_back(filled(figureColumn(QStringLiteral("عليه"), QString(), NumberForm::Value, 60), debit));
    if (balance)
        c.push_back(filled(figureColumn(QStringLiteral("الرصيد"), QString(), NumberForm::Value, 60)));
    c.push_back(filled(textColumn(QStringLiteral("البيان"), QString(), 180)));
    return c;
}

TotalCell plain(const QString& text, double width, std::optional<QColor> fill = {})
{
    TotalCell c;
    c.text = text;
    c.width = width;
    c.grey = false;
    c.fill = fill;
    return c;
}

TotalCell red(const QString& text, double width, bool grey)
{
    TotalCell c = plain(text, width);
    c.grey = grey;
    c.color = reports::totalRed();
    c.shrink = true;
    c.direction = doc::Direction::LeftToRight;
    return c;
}

// The number of an amount: a client's must be a number, a supplier's may
// be its decimal text.
Result<double> amountOf(const Row& row, const QString& key, bool acceptText)
{
    const QVariant v = row.value(key);
    if (const auto x = doctext::numberOf(v))
        return *x;
    if (acceptText && v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double x = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return x;
    }
    return Failure::technical(QStringLiteral("%1 holds no number: %2").arg(key, doctext::valueText(v)));
}

} // namespace

Result<doc::Document> statement(Party party, const Rows& rows, const DocumentHead& head, const PartyName& who,
                                const std::optional<StatementTotals>& given, const reports::CurrencyWords& words)
{
    const bool client = isClient(party);
    ReportSpec spec = accountFrame(
        client ? QStringLiteral("التقرير  : كشف حساب عميل -تفصيلي  ") : QStringLiteral("التقرير  : كشف حساب مورد  "), head,
        party, who);
    spec.columns = accountColumns(false, reports::lightGreen(), reports::lightRed(), true);
    const int places = head.places;
    const QString dateKey = QStringLiteral("date");
    const QString creditKey = QStringLiteral("laho");
    const QString debitKey = QStringLiteral("alih");
    const QString bynKey = QStringLiteral("byn");

    double balance = 0;
    double credit = 0;
    double debit = 0;
    spec.rows.reserve(size_t(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        auto laho = amountOf(r, creditKey, !client);
        auto alih = amountOf(r, debitKey, !client);
        for (const auto* x : {&laho, &alih}) {
            if (!*x) {
                Failure f = x->failure();
                f.detail = QStringLiteral("row %1: %2").arg(i + 1).arg(f.detail);
                return f;
            }
        }
        // A client's balance is what it owes the shop; a supplier's what
        // the shop owes it.
        balance += client ? alih.value() - laho.value() : laho.value() - alih.value();
        credit += laho.value();
        debit += alih.value();
        // A supplier's amount stored as its decimal text prints as the number it reads.
        const auto side = [&](double x) { return client ? doctext::money(x, places) : doctext::amount(x, places); };
        spec.rows.push_back({doctext::valueText(r.value(dateKey)), side(laho.value()), side(alih.value()),
                             doctext::money(balance, places), doctext::valueText(r.value(bynKey))});
    }

    const StatementTotals ending = client ? given.value_or(StatementTotals{}) : StatementTotals{balance, credit, debit};
    // Under the date and "#", the credit, the debit, the balance and the
    // statement: 90, 60, 60, 240 from the right.
    spec.totals = {plain(QString(), 90), red(doctext::money(std::abs(ending.credit), places), 60, true),
                   red(doctext::money(std::abs(ending.debit), places), 60, true), plain(QString(), 240)};
    const bool owesTheShop = client ? ending.balance >= 0 : ending.balance <= 0;
    const QString captionText = client ? (owesTheShop ? QStringLiteral("الأجمالي عليكم") : QStringLiteral("الأجمالي لكم"))
                                       : (owesTheShop ? QStringLiteral(" الأجمالي عليكم ") : QStringLiteral(" الأجمالي لكم "));
    const double magnitude = std::abs(ending.balance);
    spec.closing = {reports::totalsTable({plain(captionText, 90), red(doctext::money(magnitude, places), 120, true),
                                          plain(reports::inWords(magnitude, places, words), 240)},
                                         spec)};
    return reports::reportA4(spec);
}

Result<doc::Document> openingMovement(Party party, const Rows& rows, const DocumentHead& head, const PartyName& who,
                                      const StatementTotals& totals, const reports::CurrencyWords& words)
{
    const bool client = isClient(party);
    ReportSpec spec = accountFrame(client ? QStringLiteral("التقرير  : كشف بحركة الرصيد الافتتاحي  لعميل  ")
                                          : QStringLiteral("التقرير  : كشف بحركة الرصيد الافتتاحي  لمورد  "),
                                   head, party, who);
    spec.columns = accountColumns(true, client ? reports::lightGreen() : QColor(200, 230, 201),
                                  client ? reports::lightRed() : QColor(255, 205, 210), false);
    const int places = head.places;
    spec.rows.reserve(size_t(rows.size()));
    for (const Row& r : rows) {
        // An amount stored as its decimal text prints as the number it reads;
        // what reads as none prints as it is.
        const auto figure = [&](const QString& key) {
            const auto x = amountOf(r, key, true);
            return x ? doctext::amount(x.value(), places) : doctext::valueText(r.value(key));
        };
        spec.rows.push_back({doctext::valueText(r.value(QStringLiteral("date"))), figure(QStringLiteral("laho")),
                             figure(QStringLiteral("alih")),
                             doctext::valueText(r.value(QStringLiteral("byn")))});
    }
    // The caller's totals with their sign, under their columns.
    spec.totals = {plain(QString(), 90), red(doctext::money(totals.credit, places), 60, false),
                   red(doctext::money(totals.debit, places), 60, false), plain(QString(), 180)};
    // The balance handed over, credits less debits, with its own sign:
    // credits beyond the debits show as they are, debits beyond the
    // credits with a minus.
    const QString figure = doctext::money(totals.balance, places);
    const QString said = client ? reports::inWords(std::abs(totals.balance), places, words) : QString();
    spec.closing = {reports::totalsTable({plain(QStringLiteral("الأجمالي"), 90), red(figure, 120, true), plain(said, 180)}, spec)};
    return reports::reportA4(spec);
}

} // namespace partydocs
