#pragma once

// The sales fixture's file with invoices sold through the real sale posting,
// and the tables a return or its undo touches rendered as text.
#include "base/moment.h"
#include "domain/sales/postsale.h"
#include "domain/sales/salefixture.h"

namespace returnstest {

using namespace salestest;

inline const QString returnDate = QStringLiteral("2024-06-03");
inline const QString returnTime = QStringLiteral("16:40:00");

// The clock of the postings while a case runs: the return's day and time.
inline QDateTime atReturn()
{
    return QDateTime(QDate::fromString(returnDate, Qt::ISODate), QTime::fromString(returnTime, QStringLiteral("HH:mm:ss")));
}

// Every table a return or its undo touches, as "table: row" lines.
inline QString returnTables()
{
    static const QList<std::pair<const char*, const char*>> tables{
        {"fact", "SELECT fact_id, state, paye, rest FROM fact ORDER BY fact_id"},
        {"saledprod", "SELECT fact_id, product_id, product_name, product_price, price_total, product_quantity, "
                      "product_tax, rimis FROM saledprod ORDER BY rowid"},
        {"stock", "SELECT product_id, product_quantity FROM products2 ORDER BY product_id"},
        {"freturn", "SELECT fr_id, f_id, fact_type, total, retrnmoney, state, momid, momname, date, time, refundmode "
                    "FROM freturn ORDER BY fr_id"},
        {"retprod2", "SELECT fr_id, type, product_id, product_name, product_cost, cost_total, product_quantity "
                     "FROM retprod2 ORDER BY rowid"},
        {"amil", "SELECT amil_num, amil_name, rasif, dmm FROM amil ORDER BY amil_num"},
        {"sandam", "SELECT sand_type, type_daf, mlgh, amil_id, date, time, byn, fid FROM sandam ORDER BY sand_id"},
        {"tasdidfact", "SELECT fact_id, amount, byn FROM tasdidfact ORDER BY id"},
        {"money", "SELECT total FROM money ORDER BY total_id"},
        {"editboxmoney", "SELECT amount, date, time, type, couse, typename, tablee_id FROM editboxmoney "
                         "ORDER BY rapp_id"},
    };
    QStringList lines;
    for (const auto& [name, sql] : tables) {
        for (const QString& row : rowsOf(QString::fromLatin1(sql)))
            lines << QString::fromLatin1(name) + QStringLiteral(": ") + row;
    }
    return lines.join(QLatin1Char('\n'));
}

// The rows of one table of returnTables(), joined by new lines.
inline QString tableRows(const char* table)
{
    QStringList out;
    const QString prefix = QString::fromLatin1(table) + QStringLiteral(": ");
    for (const QString& line : returnTables().split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix))
            out << line.mid(prefix.size());
    }
    return out.join(QLatin1Char('\n'));
}

class ReturnFileTest : public SaleFileTest {
public:
    moment::ClockOverride m_clock{&atReturn};

    // A sale posted as the counter posts it; gives its number.
    qint64 sell(const sales::SaleInput& in)
    {
        const auto posted = sales::postSale(m_db, in);
        EXPECT_TRUE(posted.ok()) << (posted.ok() ? "" : posted.failure().detail.toStdString());
        return posted.ok() ? posted.value().factId : 0;
    }

    // Bread worth `total` sold to Amina on credit, `paid` of it at once.
    qint64 sellOnCredit(double total, double paid)
    {
        sales::SaleInput in = cashSale({line(Bread, total / 2.5)}, paid);
        in.payType = sales::PayType::Credit;
        in.pickedClientId = Amina;
        in.clientName = QStringLiteral("Amina");
        return sell(in);
    }

    // A statement that makes the next write to `table` fail.
    void failNextInsertInto(const char* table, const char* when = "1")
    {
        exec(QStringLiteral("CREATE TRIGGER injected BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, 'injected'); END")
                 .arg(QString::fromLatin1(table), QString::fromLatin1(when))
                 .toUtf8()
                 .constData());
    }
};

} // namespace returnstest
