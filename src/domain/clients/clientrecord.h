#pragma once

#include "base/result.h"

#include <QString>
#include <QStringList>

#include <optional>

class SqlDb;

// The client register `amil` as the add and edit forms write it. Values are
// written as typed (no trimming; an empty field writes the empty text) and
// always bound. The identifiers are text columns, so new files keep them
// as typed, leading zeros included; files made before keep them in number
// columns, where an all-digit identifier loses its zeros, and read back as
// the same digits. The barcode is a number column in every file. The
// identifiers keep the register's assignment: RC in `amil_nmnis`, NIS in
// `amil_nmrc`, NIF in `amil_nmmf`, AI in `amil_nmai`.
namespace clients {

// The price mode `prix`: 0 not set (the counter's own level), 1 to 3 a
// sale price level, 4 the last price sold to the client.
constexpr int priceModeCount = 5;
// What an untouched add form stores and shows: sale price 1, the column's
// default and the code of clients made at the checkout.
constexpr qint64 firstPriceCode = 1;

// The fields of both forms.
struct ClientFields {
    QString name;
    QString barcode;     // `amil_bc`
    QString address;     // `amil_address`
    QString phone;       // `amil_number`
    QString nif;         // `amil_nmmf`
    QString ai;          // `amil_nmai`
    QString rc;          // `amil_nmnis`
    QString nis;         // `amil_nmrc`
    QString creditLimit; // `amil_sqf`, empty or 0 for none
    QString paymentTerm; // `amil_days`, in days
    qint64 prix = firstPriceCode;
};

// What the name field says: fewer than 2 characters, or exactly the name of
// another client (same characters and letter case, blanks counted).
enum class NameProblem { None, TooShort, Exists };

// The name test of the forms. `ownId` is the edited client, whose own row
// never counts as another client (0 in the add form).
Result<NameProblem> nameProblem(SqlDb& db, const QString& name, qint64 ownId = 0);

// A credit limit or payment term the counter can read: empty, or a number of
// 0 or more (Western or Arabic-Indic digits).
bool acceptableAmount(const QString& text);

// Why a save wrote nothing; every field with a problem is named at once.
struct FormRefusal {
    NameProblem name = NameProblem::None;
    bool creditLimit = false;
    bool paymentTerm = false;

    bool any() const { return name != NameProblem::None || creditLimit || paymentTerm; }
};

struct SaveOutcome {
    FormRefusal refused;
    qint64 clientId = 0; // the client written; 0 when refused
};

// Adds a client with a zero balance; the name is tested again inside the
// unit of work that inserts it.
Result<SaveOutcome> addClient(SqlDb& db, const ClientFields& fields);

// Writes the fields and the price mode back into client `clientId`; the
// balance `rasif`, `dmm`, `lastprix` and `amil_prix` stay as they are. A name
// left as stored is not tested again. Fails with "clientNotFound" when the
// client is gone.
Result<SaveOutcome> editClient(SqlDb& db, qint64 clientId, const ClientFields& fields);

// The ten texts the edit form opens with, in the order it takes them: each
// stored value as text (a real in its decimal form, 1500 as "1500.0"); a
// missing value gives the empty text, except the name (one blank) and the
// credit limit and payment term ("0").
struct EditTexts {
    QString name;
    QString phone;
    QString address;
    QString barcode;
    QString rc;
    QString nif;
    QString nis;
    QString ai;
    QString creditLimit;
    QString paymentTerm;

    QStringList toList() const;
    // The texts of a list made by toList(); missing entries read as empty.
    static EditTexts fromList(const QStringList& list);
};

// The edit texts of client `clientId`; none when the client is gone.
Result<std::optional<EditTexts>> editTexts(SqlDb& db, qint64 clientId);

// The stored price mode of client `clientId`, whatever its value; none when
// the client is gone.
Result<std::optional<qint64>> storedPriceMode(SqlDb& db, qint64 clientId);

} // namespace clients
