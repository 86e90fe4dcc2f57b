#pragma once

// Checks that the sales reports of a period agree with one another and
// with the invoices as the file stores them, for any test that has posted
// sales through the program's roads: the sales of the period, the report
// of every payment type and the four of one type, sales by customer and by
// user give the period's one total, the stored `total` of its live
// invoices; the invoice reports' paid and owed amounts are what reached the
// invoices and what they still owe, never the change a cash sale handed
// back; the customers' payment movement lists the clients' receipts and no
// change.
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/reports/paymentmovement.h"
#include "domain/reports/salesreports.h"
#include "support/datafile.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace salescheck {

// The period's live invoices as stored, summed at the shop's places: the
// total; what reached them, each its payment up to what it asked (its
// total less the discount typed at the payment); what they still owe.
struct StoredSales {
    double total = 0;
    double paid = 0;
    double owed = 0;
    double paymentDiscount = 0; // the discounts typed at the payment
};

inline StoredSales storedSales(SqlDb& db, const reportdata::Period& period, int places)
{
    // The header discount is what `rimis` holds beside the lines' own.
    const QString sql = QStringLiteral(
        "WITH i AS (SELECT f.total AS total, f.paye AS paye, f.total - (f.rimis - COALESCE((SELECT TOTAL(l.rimis * "
        "l.product_quantity) FROM saledprod l WHERE l.fact_id = f.fact_id), 0)) AS due "
        "FROM fact f WHERE f.state = 0 AND f.date BETWEEN ? AND ?) "
        "SELECT TOTAL(total), TOTAL(MIN(paye, due)), TOTAL(MAX(due - paye, 0)), TOTAL(total - due) FROM i");
    StoredSales out;
    const Status read = db.streamData(sql, {period.from, period.to}, [&](const sqliteraw::Cells& c) {
        out.total = money::roundHalfAwayFromZero(places, c.real(0));
        out.paid = money::roundHalfAwayFromZero(places, c.real(1));
        out.owed = money::roundHalfAwayFromZero(places, c.real(2));
        out.paymentDiscount = money::roundHalfAwayFromZero(places, c.real(3));
        return false;
    });
    EXPECT_TRUE(read.ok()) << read.failure().detail.toStdString();
    return out;
}

// The receipts of the period's client vouchers, summed.
inline double clientReceipts(SqlDb& db, const reportdata::Period& period, int places)
{
    return money::roundHalfAwayFromZero(
        places, support::scalarReal(QStringLiteral("SELECT TOTAL(mlgh) FROM sandam WHERE sand_type = 1 AND date BETWEEN ? AND ?"),
                                    {period.from, period.to}));
}

// What is compared: every figure, or the totals alone (for files where a
// client's balance, vouchers and other invoices also pay the invoices, so
// that what reached an invoice is more than its `paye` tells).
enum class Figures { All, Totals };

// Every mismatch of the sales reports of `period` with the stored
// invoices, one line each; empty when they agree.
inline QStringList salesMismatches(SqlDb& db, const reportdata::Period& period, int places,
                                   Figures figures = Figures::All)
{
    QStringList out;
    const auto r = [places](double v) { return money::roundHalfAwayFromZero(places, v) + 0.0; };
    const auto compare = [&](const QString& what, double got, double expected) {
        if (r(got) != r(expected))
            out << QStringLiteral("%1: %2, expected %3").arg(what).arg(r(got), 0, 'f', places).arg(expected, 0, 'f', places);
    };
    // What was paid on the invoices and what they owe.
    const auto comparePaid = [&](const QString& what, double got, double expected) {
        if (figures == Figures::All)
            compare(what, got, expected);
    };
    const auto failed = [&](const QString& what, const Failure& f) { out << what + QStringLiteral(" failed: ") + f.detail; };
    const StoredSales stored = storedSales(db, period, places);

    if (auto s = reportdata::periodSales(db, period, places); s.ok()) {
        compare(QStringLiteral("the sales of the period"), s.value().charged(), stored.total);
        // Its strip goes on with the discounts typed at the payment and
        // what the invoices asked for once they are off: what was paid on
        // them and what they owe, change handed back left out.
        compare(QStringLiteral("the sales of the period, discount at the payment"), s.value().paymentDiscount,
                stored.paymentDiscount);
        comparePaid(QStringLiteral("the sales of the period, asked"), s.value().asked(), stored.paid + stored.owed);
    } else {
        failed(QStringLiteral("the sales of the period"), s.failure());
    }

    if (auto all = reportdata::salesOfType(db, period, std::nullopt); all.ok()) {
        compare(QStringLiteral("every payment type"), all.value().total, stored.total);
        comparePaid(QStringLiteral("every payment type, paid"), all.value().paye, stored.paid);
        comparePaid(QStringLiteral("every payment type, owed"), all.value().rest, stored.owed);
        double rows = 0;
        for (const reportdata::SaleInvoice& i : all.value().rows) {
            rows += i.total;
            if (i.rest < 0)
                out << QStringLiteral("invoice %1 owes %2").arg(i.factid).arg(i.rest);
        }
        compare(QStringLiteral("every payment type, its rows"), rows, stored.total);
        // The users of the period's invoices, each once.
        QList<qint64> users;
        for (const reportdata::SaleInvoice& i : all.value().rows) {
            if (!users.contains(i.userid))
                users << i.userid;
        }
        double byUsers = 0;
        for (qint64 user : users) {
            if (auto u = reportdata::salesOfUser(db, period, user); u.ok())
                byUsers += u.value().total;
            else
                failed(QStringLiteral("the sales of user %1").arg(user), u.failure());
        }
        compare(QStringLiteral("the users' sales"), byUsers, stored.total);
    } else {
        failed(QStringLiteral("every payment type"), all.failure());
    }

    double byTypes = 0;
    for (int type : {2, 3, 4, 5}) {
        if (auto t = reportdata::salesOfType(db, period, type); t.ok())
            byTypes += t.value().total;
        else
            failed(QStringLiteral("payment type %1").arg(type), t.failure());
    }
    compare(QStringLiteral("the four payment types"), byTypes, stored.total);

    if (auto c = reportdata::salesByCustomer(db, period); c.ok()) {
        compare(QStringLiteral("sales by customer"), c.value().total, stored.total);
        double rows = 0;
        for (const reportdata::CustomerSales& row : c.value().rows)
            rows += row.sumTotal;
        compare(QStringLiteral("sales by customer, its rows"), rows, stored.total);
    } else {
        failed(QStringLiteral("sales by customer"), c.failure());
    }
    return out;
}

// The reports agree, or the mismatches as the failure's message.
inline ::testing::AssertionResult salesReportsAgree(SqlDb& db, const reportdata::Period& period, int places,
                                                    Figures figures = Figures::All)
{
    const QStringList mismatches = salesMismatches(db, period, places, figures);
    if (mismatches.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << mismatches.join(QLatin1Char('\n')).toStdString();
}

// The customers' payment movement of the period holds the clients'
// receipts and nothing of the change handed back on cash sales; for files
// where no client paid a sale beyond its total.
inline ::testing::AssertionResult paymentsAreReceipts(SqlDb& db, const reportdata::Period& period, int places)
{
    auto moves = reportdata::customerPayments(db, period);
    if (!moves)
        return ::testing::AssertionFailure() << moves.failure().detail.toStdString();
    const double got = money::roundHalfAwayFromZero(places, moves.value().total);
    const double expected = clientReceipts(db, period, places);
    if (got == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the customers' payments come to " << got << ", their receipts to " << expected;
}

} // namespace salescheck
