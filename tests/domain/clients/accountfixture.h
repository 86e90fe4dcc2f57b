#pragma once

// A data file for the client payments: a cash box of 100, client 1 with the
// open invoices a case gives, and client 2 with one open credit invoice
// (number 1) that no payment of client 1 may touch; with readers of client
// 1's invoices and balance.
#include "base/moment.h"
#include "data/sqldb.h"
#include "support/cashboxfile.h"
#include "support/clientfile.h"
#include "support/datafile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace clienttest {

struct Invoice {
    double rest;
    double paye = 0;
    int type = 4;
    int state = 0;
};

class ClientAccountTest : public ::testing::Test {
protected:
    // Every voucher is stamped 10:05:09.
    moment::ClockOverride m_clock{[] { return QDateTime(QDate(2024, 6, 3), QTime(10, 5, 9)); }};

    void SetUp() override { fresh(); }
    void TearDown() override { SqlDb::closeAll(); }

    // Client 1's invoices are numbered from 2.
    void fresh(const QList<Invoice>& open = {}, double rasif = 0)
    {
        m_dir = std::make_unique<QTemporaryDir>();
        support::freshDataFile(*m_dir);
        support::setCashBalance(100.0);
        m_client = support::addClient(QStringLiteral("أحمد"), rasif);
        m_other = support::addClient(QStringLiteral("سعيد"), 0);
        support::addInvoice(m_other, 40.0);
        for (const Invoice& i : open)
            support::addInvoice(m_client, i.rest, i.paye, i.type, i.state);
    }

    // "rest/paye" of each invoice of client 1, oldest first.
    QString invoices() const
    {
        return support::rowLines(QStringLiteral("SELECT rest, paye FROM fact WHERE amil_id = ? ORDER BY fact_id"),
                                 {m_client})
            .join(QLatin1Char(' '))
            .replace(QLatin1Char('|'), QLatin1Char('/'));
    }
    double rasif() const
    {
        return support::scalarReal(QStringLiteral("SELECT rasif FROM amil WHERE amil_num = ?"), {m_client});
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    SqlDb m_db;
    qint64 m_client = 0;
    qint64 m_other = 0;
};

} // namespace clienttest
