/*
 * Checks, writes and reads back one client's row in `amil`. A save runs refusalOf inside its own
 * transaction, so the name is tested in the same unit that writes it, and a refused field stops
 * the write. A refusal comes back as a successful result with `refused` set and clientId 0, so a
 * caller has to look at both. The insert, the update and editTexts share the crossed assignment of
 * the identifier columns; a change to one must be made in all three.
 */
#include "domain/clients/clientrecord.h"

#include "base/helpers.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/clients/clientnames.h"

namespace clients {
namespace {

// Compared with QString::size(), so blanks count: "A " reaches this length and "A" does not.
constexpr int shortestName = 2;

// A credit limit or payment term as written: the empty text stays the empty
// text; a number is written as a number, so that digits typed in Arabic-Indic
// or with blanks around still reach the counter as the limit typed.
QVariant amountValue(const QString& text)
{
    if (text.isEmpty())
        return text;
    // The result is dereferenced without a test, so the text must already have passed
    // acceptableAmount. Both saves reach this only after refusalOf has let the two amounts
    // through.
    return *pos::typedNumber(text);
}

// The checks of a save, the name test included, against the file as it is
// now. `storedName` is the edited client's name: kept as it is, it is not
// tested again.
Result<FormRefusal> refusalOf(SqlDb& db, const ClientFields& f, qint64 ownId, const QString* storedName)
{
    FormRefusal r;
    // The amounts are judged before the name because the name checks return early; this way a
    // short name and a bad limit are reported together.
    r.creditLimit = !acceptableAmount(f.creditLimit);
    r.paymentTerm = !acceptableAmount(f.paymentTerm);
    // This comes before the comparison with the stored name, so a one-character name is refused
    // even when the edit leaves it unchanged.
    if (f.name.size() < shortestName) {
        r.name = NameProblem::TooShort;
        return r;
    }
    // A client that already shares its name with another can still have its phone or limit edited,
    // as long as the name stays exactly the same.
    if (storedName && *storedName == f.name)
        return r;
    auto problem = nameProblem(db, f.name, ownId);
    if (!problem)
        return problem.failure();
    r.name = problem.value();
    return r;
}

// Reals take their own branch so that they keep the decimal form, 1500 as "1500.0". Byte arrays
// are read as UTF-8.
QString textOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return money::decimalText(v.toDouble());
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

QString textOr(const QVariant& v, const QString& missing)
{
    // A stored empty text is replaced just like a null, so a limit saved as "" opens in the edit
    // form as "0".
    const QString t = textOf(v);
    return t.isEmpty() ? missing : t;
}

} // namespace

Result<NameProblem> nameProblem(SqlDb& db, const QString& name, qint64 ownId)
{
    // A name of blanks only is no name, however long.
    if (name.size() < shortestName || name.trimmed().isEmpty())
        return NameProblem::TooShort;
    // With `ownId` set, the client's own row is left out of the search; otherwise saving it would
    // report its own name as taken.
    auto taken = calculateElementCount(db, name, ownId);
    if (!taken)
        return taken.failure();
    return taken.value() ? NameProblem::Exists : NameProblem::None;
}

bool acceptableAmount(const QString& text)
{
    if (text.isEmpty())
        return true;
    const std::optional<double> n = pos::typedNumber(text);
    // Text that gives no number is refused, and so is a negative one: "0" passes, "-5" does not.
    return n && *n >= 0;
}

Result<SaveOutcome> addClient(SqlDb& db, const ClientFields& f)
{
    return db.transaction([&](Tx& tx) -> Result<SaveOutcome> {
        SaveOutcome out;
        // There is no row of its own yet, so id 0 and no stored name make the duplicate test run
        // against the register.
        out.refused = refusalOf(tx.db(), f, 0, nullptr).value();
        if (out.refused.any())
            return out;
        // The values are bound by position: `amil_nmnis` receives rc and `amil_nmrc` receives nis.
        // The two literal zeros start `rasif` and `dmm`.
        out.clientId = tx.db()
                           .insertData(QStringLiteral("INSERT INTO amil (amil_name, amil_address, amil_number, "
                                                      "amil_nmmf, amil_nmai, amil_nmnis, amil_nmrc, amil_sqf, "
                                                      "amil_days, rasif, dmm, amil_bc, prix) "
                                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?)"),
                                       {f.name, f.address, f.phone, f.nif, f.ai, f.rc, f.nis,
                                        amountValue(f.creditLimit), amountValue(f.paymentTerm), f.barcode, f.prix})
                           .value();
        return out;
    });
}

Result<SaveOutcome> editClient(SqlDb& db, qint64 clientId, const ClientFields& f)
{
    return db.transaction([&](Tx& tx) -> Result<SaveOutcome> {
        // Reading the name inside the transaction serves two ends: it shows that the client still
        // exists, and it gives the name that refusalOf compares with the typed one.
        const Rows stored =
            tx.db().readData(QStringLiteral("SELECT amil_name FROM amil WHERE amil_num = ?"), {clientId}).value();
        if (stored.isEmpty())
            return tx.db().notFoundIn({QStringLiteral("amil")},
                Failure::ofKey(QStringLiteral("clientNotFound"), QStringLiteral("client %1").arg(clientId)));
        const QString storedName = stored.first().text(QStringLiteral("amil_name"));

        SaveOutcome out;
        out.refused = refusalOf(tx.db(), f, clientId, &storedName).value();
        if (out.refused.any())
            return out;
        // The order differs from the insert: `prix` comes first, ai stands before nif, and the
        // client number is bound last for the WHERE. Moving a column means moving its value too.
        tx.db()
            .updateData(QStringLiteral("UPDATE amil SET prix = ?, amil_name = ?, amil_address = ?, amil_number = ?, "
                                       "amil_nmai = ?, amil_nmmf = ?, amil_nmnis = ?, amil_nmrc = ?, amil_sqf = ?, "
                                       "amil_days = ?, amil_bc = ? WHERE amil_num = ?"),
                        {f.prix, f.name, f.address, f.phone, f.ai, f.nif, f.rc, f.nis, amountValue(f.creditLimit),
                         amountValue(f.paymentTerm), f.barcode, clientId})
            .value();
        out.clientId = clientId;
        return out;
    });
}

QStringList EditTexts::toList() const
{
    // The positions are the contract with fromList, which reads them back by index; reorder both
    // together.
    return {name, phone, address, barcode, rc, nif, nis, ai, creditLimit, paymentTerm};
}

EditTexts EditTexts::fromList(const QStringList& l)
{
    // QStringList::value gives an empty text for an index past the end, so a short list does not
    // fail.
    return {l.value(0), l.value(1), l.value(2), l.value(3), l.value(4),
            l.value(5), l.value(6), l.value(7), l.value(8), l.value(9)};
}

Result<std::optional<EditTexts>> editTexts(SqlDb& db, qint64 clientId)
{
    auto rows = db.readData(QStringLiteral("SELECT amil_name, amil_number, amil_address, amil_bc, amil_nmnis, "
                                           "amil_nmmf, amil_nmrc, amil_nmai, amil_sqf, amil_days "
                                           "FROM amil WHERE amil_num = ?"),
                            {clientId});
    if (!rows)
        return rows.failure();
    // A client that is gone is an empty optional and not a failure, so callers must tell the two
    // apart.
    if (rows.value().isEmpty())
        return std::optional<EditTexts>();
    const Row& r = rows.value().first();
    const auto text = [&r](const char* column) { return textOf(r.value(QString::fromLatin1(column))); };
    EditTexts t;
    t.name = textOr(r.value(QStringLiteral("amil_name")), QStringLiteral(" "));
    t.phone = text("amil_number");
    t.address = text("amil_address");
    t.barcode = text("amil_bc");
    // The names cross here on purpose: rc is read from `amil_nmnis` and nis from `amil_nmrc`,
    // matching what the saves write.
    t.rc = text("amil_nmnis");
    t.nif = text("amil_nmmf");
    t.nis = text("amil_nmrc");
    t.ai = text("amil_nmai");
    t.creditLimit = textOr(r.value(QStringLiteral("amil_sqf")), QStringLiteral("0"));
    t.paymentTerm = textOr(r.value(QStringLiteral("amil_days")), QStringLiteral("0"));
    return std::optional<EditTexts>(t);
}

Result<std::optional<qint64>> storedPriceMode(SqlDb& db, qint64 clientId)
{
    auto rows = db.readData(QStringLiteral("SELECT prix FROM amil WHERE amil_num = ?"), {clientId});
    if (!rows)
        return rows.failure();
    // An empty optional means no such client, which keeps it distinct from a stored mode of 0.
    if (rows.value().isEmpty())
        return std::optional<qint64>();
    return std::optional<qint64>(rows.value().first().integer(QStringLiteral("prix")));
}

} // namespace clients
