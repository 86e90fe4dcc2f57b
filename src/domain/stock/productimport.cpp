#include "domain/stock/productimport.h"

#include "base/helpers.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/catalogue/productrecord.h"
#include "domain/posting/postingguard.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace stock {
namespace {

using spreadsheet::Cell;
using spreadsheet::CellKind;

// A row keyed by header text; a later column takes the place of an earlier
// one of the same header.
QHash<QString, Cell> rowMap(const QStringList& headers, const spreadsheet::CellRow& row)
{
    QHash<QString, Cell> out;
    for (int i = 0; i < headers.size(); ++i)
        out.insert(headers[i], i < row.size() ? row[i] : Cell());
    return out;
}

Cell valueOf(const QHash<QString, Cell>& row, const std::optional<QString>& header)
{
    return header ? row.value(*header) : Cell();
}

// A code as the file stores it: a text that spells a whole number becomes
// that number (as the INTEGER column makes it), any other text stays text.
QVariant storedCode(const QString& text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (ok)
        return v;
    return text;
}

// The text under which a code is compared: the digits of a number, a
// text as it is.
QString codeKey(const QVariant& stored)
{
    switch (spreadsheet::kindOf(stored)) {
    case CellKind::Empty:
        return QString();
    case CellKind::Integer:
        return QString::number(stored.toLongLong());
    case CellKind::Real: {
        const double x = stored.toDouble();
        if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 9.2e18)
            return QString::number(qint64(x));
        return money::shortestText(x);
    }
    default: {
        const QVariant code = storedCode(stored.toString().trimmed());
        return code.typeId() == QMetaType::LongLong ? QString::number(code.toLongLong()) : code.toString();
    }
    }
}

// The barcode a cell gives: a whole number as its digits (a workbook keeps
// every number as a real), Arabic-Indic digits read as the digits a scanner
// types; a text that is no number trimmed; no code for an empty cell.
// Unreadable: a number the counter cannot read back exactly (it reads a code
// as a 64-bit whole number), of 20 digits, with decimals or an exponent. The
// data file would keep such a code as a real, which two codes can share.
struct CellCode {
    QVariant code;
    bool readable = true;
};

CellCode codeOfCell(const Cell& cell)
{
    switch (spreadsheet::kindOf(cell)) {
    case CellKind::Empty:
        return {};
    case CellKind::Integer:
        return {cell.toLongLong()};
    case CellKind::Real: {
        const double x = cell.toDouble();
        if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 9.2e18)
            return {qint64(x)};
        return {money::shortestText(x), false};
    }
    default: {
        const QString t = pos::arabicToEnglishNumbers(spreadsheet::cellText(cell).trimmed());
        if (t.isEmpty())
            return {};
        const QVariant code = storedCode(t);
        bool number = false;
        t.toDouble(&number);
        return {code, code.typeId() == QMetaType::LongLong || !number};
    }
    }
}

// A name that would break a line of a screen or ticket, or turn the
// direction of the text around it: a line break, a direction override,
// embedding or isolate.
bool nameUnclean(const QString& name)
{
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x85 || u == 0x2028 || u == 0x2029
            || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069))
            return true;
    }
    return false;
}

// The name as duplicates are told: without quotes, per cent and dollar
// signs, and without surrounding blanks.
QString nameKey(const QString& name)
{
    QString out = name;
    out.remove(QLatin1Char('"'));
    out.remove(QLatin1Char('\''));
    out.remove(QLatin1Char('%'));
    out.remove(QLatin1Char('$'));
    return out.trimmed();
}

// A number cell: a number, a text that spells one (Arabic-Indic digits and
// surrounding blanks allowed), an empty cell as 0; none otherwise.
std::optional<double> numberOfCell(const Cell& cell)
{
    switch (spreadsheet::kindOf(cell)) {
    case CellKind::Empty:
        return 0.0;
    case CellKind::Integer:
    case CellKind::Real:
        return cell.toDouble();
    case CellKind::Text: {
        const QString t = cell.toString().trimmed();
        if (t.isEmpty())
            return 0.0;
        return pos::typedNumber(t);
    }
    default:
        return std::nullopt;
    }
}

// The codes in use: numbers as numbers, other texts as they are.
class TakenCodes {
public:
    bool contains(const QString& key) const
    {
        const auto n = number(key);
        return n ? m_numbers.contains(*n) : m_texts.contains(key);
    }
    bool contains(qint64 code) const { return m_numbers.contains(code); }
    void insert(qint64 code) { m_numbers.insert(code); }
    void insert(const QString& key)
    {
        if (const auto n = number(key))
            m_numbers.insert(*n);
        else
            m_texts.insert(key);
    }

private:
    static std::optional<qint64> number(const QString& key)
    {
        bool ok = false;
        const qint64 v = key.toLongLong(&ok);
        if (ok && QString::number(v) == key)
            return v;
        return std::nullopt;
    }

    QSet<qint64> m_numbers;
    QSet<QString> m_texts;
};

// The names in use, as duplicates are told (nameKey), kept as a 64-bit
// hash with the product that holds the name: a million names take a few
// tens of MB whatever their length. A hash that matches is confirmed on the
// product's stored name, so two names that share a hash stay apart.
class TakenNames {
public:
    void insert(const QString& key, qint64 productId) { m_products.insert(hashOf(key), productId); }

    Result<bool> contains(SqlDb& db, const QString& key)
    {
        if (!m_lastFound.isNull() && key == m_lastFound)
            return true;
        const auto [from, to] = m_products.equal_range(hashOf(key));
        for (auto it = from; it != to; ++it) {
            auto stored = db.readData(QStringLiteral("SELECT product_name FROM products2 WHERE product_id = ?"), {*it});
            if (!stored)
                return stored.failure();
            if (!stored.value().isEmpty() && nameKey(stored.value().first().text(QStringLiteral("product_name"))) == key) {
                // A sheet that repeats one name asks once.
                m_lastFound = key;
                return true;
            }
        }
        return false;
    }

private:
    static quint64 hashOf(const QString& key) { return quint64(qHash(key, size_t(0x9e3779b97f4a7c15ULL))); }

    QMultiHash<quint64, qint64> m_products;
    QString m_lastFound;
};

struct Catalogue {
    TakenCodes codes;
    TakenNames names;
};

// Read row by row, with no row kept: the codes and names are all the
// catalogue holds.
Catalogue readCatalogue(SqlDb& db)
{
    Catalogue c;
    db.streamData(QStringLiteral("SELECT barcode FROM Barcode UNION ALL SELECT product_brc FROM products2"), {},
                  [&](const sqliteraw::Cells& row) {
                      if (row.isInteger(0)) {
                          c.codes.insert(row.integer(0));
                          return true;
                      }
                      const QString key = codeKey(row.value(0));
                      if (!key.isEmpty())
                          c.codes.insert(key);
                      return true;
                  })
        .value();
    db.streamData(QStringLiteral("SELECT product_id, product_name FROM products2"), {},
                  [&](const sqliteraw::Cells& row) {
                      const QString key = nameKey(row.text(1));
                      if (!key.isEmpty())
                          c.names.insert(key, row.integer(0));
                      return true;
                  })
        .value();
    return c;
}

// The code of `now`, moved on until no product holds it.
qint64 freeCode(const Catalogue& catalogue, qint64& next, const QDateTime& now)
{
    qint64 code = std::max(catalogue::generatedBarcode(now), next);
    while (catalogue.codes.contains(code))
        ++code;
    next = code + 1;
    return code;
}

} // namespace

QStringList headerTexts(const spreadsheet::Sheet& sheet)
{
    if (sheet.rows.isEmpty())
        return {};
    return headerTexts(sheet.rows.first());
}

QStringList headerTexts(const spreadsheet::CellRow& firstRow)
{
    QStringList out;
    for (const Cell& c : firstRow)
        out << spreadsheet::cellText(c);
    return out;
}

QStringList headerChoices(const spreadsheet::Sheet& sheet)
{
    if (sheet.rows.isEmpty())
        return {};
    return headerChoices(sheet.rows.first());
}

QStringList headerChoices(const spreadsheet::CellRow& firstRow)
{
    QStringList out;
    for (const QString& h : headerTexts(firstRow)) {
        if (!out.contains(h))
            out << h;
    }
    return out;
}

Result<ImportOutcome> importProducts(SqlDb& db, const spreadsheet::Sheet& sheet, const ImportColumns& columns,
                                     const QDateTime& now, int places)
{
    spreadsheet::SheetRows rows(sheet);
    return importProducts(db, rows, columns, now, places);
}

Result<ImportOutcome> importProducts(SqlDb& db, spreadsheet::RowSource& rows, const ImportColumns& columns,
                                     const QDateTime& now, int places)
{
    if (!columns.complete())
        return Failure::ofKey(QStringLiteral("importColumnsMissing"));
    std::optional<Failure> unread;
    QStringList headers;

    // Each product written fires the search index's triggers.
    auto done = db.transactionOnOwnSchema([&](Tx& tx) -> Result<ImportOutcome> {
        ImportOutcome outcome;
        auto first = rows.nextRow();
        if (!first)
            return *(unread = first.failure());
        if (!first.value())
            return outcome;
        headers = headerTexts(*first.value());
        // Read now, inside: products another workstation added since the
        // screen opened count, and so does every row written below.
        Catalogue catalogue = readCatalogue(tx.db());
        qint64 nextCode = 0;
        for (int r = 1;; ++r) {
            auto next = rows.nextRow();
            if (!next)
                return *(unread = next.failure());
            if (!next.value())
                break;
            const auto row = rowMap(headers, *next.value());
            const QString name = spreadsheet::cellText(valueOf(row, columns.name));
            const QString key = nameKey(name);
            if (key.isEmpty()) {
                ++outcome.nameless;
                continue;
            }
            const CellCode cellCode = codeOfCell(valueOf(row, columns.barcode));
            const QVariant givenCode = cellCode.code;
            if ((givenCode.isValid() && cellCode.readable && catalogue.codes.contains(codeKey(givenCode)))
                || catalogue.names.contains(tx.db(), key).value()) {
                ++outcome.known;
                continue;
            }
            if (name.size() > importNameBound) {
                outcome.longNames << r + 1;
                continue;
            }
            if (nameUnclean(name)) {
                outcome.uncleanNames << r + 1;
                continue;
            }
            if (givenCode.isValid() && givenCode.toString().size() > importCodeBound) {
                outcome.longCodes << r + 1;
                continue;
            }
            if (!cellCode.readable) {
                outcome.unreadableCodes << r + 1;
                continue;
            }
            const auto price = numberOfCell(valueOf(row, columns.salePrice));
            const auto cost = numberOfCell(valueOf(row, columns.purchasePrice));
            const auto quantity = numberOfCell(valueOf(row, columns.quantity));
            if (!price || !cost || !quantity || !posting::checkPrice(places, *price, name).ok()
                || !posting::checkPrice(places, *cost, name).ok() || !posting::checkQuantity(*quantity, name).ok()) {
                outcome.refused << r + 1;
                continue;
            }
            const QVariant code = givenCode.isValid() ? givenCode : QVariant(freeCode(catalogue, nextCode, now));

            const qint64 id = tx.db()
                                  .insertData(QStringLiteral(
                                                  "INSERT INTO products2 (product_brc, product_name, product_price, "
                                                  "price_cost, product_quantity, price_unitval, classname, Date_lim, "
                                                  "product_qnlim, price_superunit, product_price2, product_price3, "
                                                  "price_unit) VALUES (?, ?, ?, ?, ?, 1, ?, ?, 0, 0, 0, 0, ?)"),
                                              {code, name, *price, *cost, money::cutTowardZero(3, *quantity),
                                               QStringLiteral("لا يوجد"), catalogue::noExpiry, catalogue::noUnit})
                                  .value();
            if (id <= 0)
                return Failure::technical(QStringLiteral("products2 insert of sheet row %1 gave no id").arg(r + 1));
            tx.db()
                .insertData(QStringLiteral("INSERT INTO Barcode (product_id, barcode) VALUES (?, ?)"), {id, code})
                .value();
            catalogue.codes.insert(codeKey(code));
            catalogue.names.insert(key, id);
            ++outcome.written;
        }
        return outcome;
    });
    if (!done && unread)
        return *unread;
    if (!done)
        return Failure::ofKey(QStringLiteral("productImportFailed"), done.failure().detail);
    return done;
}

} // namespace stock
