#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/reports/reportperiod.h"

#include <QList>
#include <QString>

#include <optional>

class SqlDb;

// The cash movement of a period: every row of the cash journal
// (`editboxmoney`) dated in it whose kind the report knows, with the money
// in or out by the kind's direction (cashbox::direction) and a statement
// naming its source record, in order of the moment written.
namespace reportdata {

struct CashMovementRow {
    qint64 tid = 0;  // `rapp_id`
    QString date;    // as stored
    QString time;    // Western digits, padded to "HH:mm:ss"
    double laho = 0; // in
    double alih = 0; // out
    QString byn;     // the statement
};

} // namespace reportdata

// Moved as its bytes are when a long list grows: its members are.
Q_DECLARE_TYPEINFO(reportdata::CashMovementRow, Q_RELOCATABLE_TYPE);

namespace reportdata {

struct CashMovement {
    QList<CashMovementRow> rows;
    double totalIn = 0;
    double totalOut = 0;
    double balance = 0; // in less out: the period's own, not the box's
};

// One statement over the period's journal with its source records
// joined; a source record that is gone gives its kind's fall-back text.
Result<CashMovement> boxrapp(SqlDb& db, const Period& period);

// A moment "yyyy-m-d h:m[:s]" of the journal as seconds on one scale;
// values past their range carry over as a calendar does (month 13 is
// January of the next year). A text of another shape fails with
// "Invalid date-time format: " and the text.
Result<qint64> momentOf(const QString& text);

// The date with a one-character month or day given a leading "0"; a text
// of fewer than three "-" parts fails.
Result<QString> addLeadingZero(const QString& date);

// The rows as the cash movement document takes them: `tid`, `date`,
// `time`, `laho`, `alih`, `byn` and an empty `name`.
Rows rowsOf(const QList<CashMovementRow>& rows);

} // namespace reportdata
