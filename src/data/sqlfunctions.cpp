/*
 * These functions run inside SQL statements, so amounts, quantities and loosely written dates are
 * normalised by the database engine with the same money and date helpers the C++ code uses. addTo
 * registers them on a connection, and SQLite then calls them once per evaluation with the argument
 * values. Each callback answers through its context, by a result or NULL, and keeps no state
 * between calls. The date and digit functions first test the raw bytes and build a QString only
 * when that test does not settle the answer.
 */
#include "data/sqlfunctions.h"

#include "base/helpers.h"
#include "base/money.h"

#include <QDate>

#include <algorithm>
#include <QString>

#include <sqlite3.h>

namespace sqlfunctions {
namespace {

void cut3(sqlite3_context* context, int, sqlite3_value** args)
{
    // SQLite reads NULL as 0.0 when asked for a double, so without this test an unknown quantity
    // would turn into a real zero.
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const double cut = money::cutTowardZero(money::quantityPlaces, sqlite3_value_double(args[0]));
    // A small negative input can cut to -0.0, which equals 0 and is replaced here by plain 0.0.
    sqlite3_result_double(context, cut == 0 ? 0.0 : cut);
}

// round_half(x, places): x rounded as the cart rounds a line's amounts
// (money::roundHalfAwayFromZero); NULL stays NULL, places 0 to 15.
void roundHalf(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // A NULL `places` reads as 0 here and rounds to a whole number, unlike at_places, which then
    // leaves x alone.
    const int places = std::clamp(sqlite3_value_int(args[1]), 0, 15);
    const double r = money::roundHalfAwayFromZero(places, sqlite3_value_double(args[0]));
    sqlite3_result_double(context, r == 0 ? 0.0 : r);
}

// at_places(x, places): x without the binary noise around a multiple of its
// last decimal at `places` (money::denoised). NULL stays NULL, an integer
// stays itself, and so does any value while `places` is NULL (a file with
// no settings row).
void atPlaces(sqlite3_context* context, int, sqlite3_value** args)
{
    // Only floating values go on to the denoising; text and blobs pass through unchanged, as
    // integers do.
    if (sqlite3_value_type(args[0]) != SQLITE_FLOAT || sqlite3_value_type(args[1]) == SQLITE_NULL) {
        sqlite3_result_value(context, args[0]);
        return;
    }
    const int places = std::clamp(sqlite3_value_int(args[1]), 0, 15);
    sqlite3_result_double(context, money::denoised(places, sqlite3_value_double(args[0])));
}

bool digits(const unsigned char* s, int from, int count)
{
    for (int i = from; i < from + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
    }
    return true;
}

// Reads decimal digits without checking them, so digits() must have accepted the same range first:
// "2024" builds 2, 20, 202, 2024.
int number(const unsigned char* s, int from, int count)
{
    int n = 0;
    for (int i = from; i < from + count; ++i)
        n = n * 10 + (s[i] - '0');
    return n;
}

// The text of the one argument; none (and a NULL result set) for NULL.
const unsigned char* textArgument(sqlite3_context* context, sqlite3_value** argv, int& size)
{
    const unsigned char* s = sqlite3_value_type(argv[0]) == SQLITE_NULL ? nullptr : sqlite3_value_text(argv[0]);
    if (!s) {
        sqlite3_result_null(context);
        return nullptr;
    }
    // The size is asked for after the text, because fetching the text may convert the value and
    // change its byte count.
    size = sqlite3_value_bytes(argv[0]);
    return s;
}

// Most stored dates are written in full already: checked on their bytes.
// Any other text goes the way the screens read it.
void storedDate(sqlite3_context* context, int, sqlite3_value** argv)
{
    int size = 0;
    const unsigned char* s = textArgument(context, argv, size);
    if (!s)
        return;
    // The size test comes first and keeps the fixed positions within the text. It counts bytes, so
    // a date in Arabic-Indic digits, which take two bytes each, goes the slower way.
    if (size == 10 && s[4] == '-' && s[7] == '-' && digits(s, 0, 4) && digits(s, 5, 2) && digits(s, 8, 2)) {
        // The right shape is not enough: "2024-02-30" gets this far and gives NULL.
        if (QDate::isValid(number(s, 0, 4), number(s, 5, 2), number(s, 8, 2)))
            sqlite3_result_text(context, reinterpret_cast<const char*>(s), size, SQLITE_TRANSIENT);
        else
            sqlite3_result_null(context);
        return;
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(s), size);
    const QDate date = QDate::fromString(pos::padDate(pos::arabicToEnglishNumbers(text.trimmed())),
                                         QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray out = date.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    sqlite3_result_text(context, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// True when the text holds no byte beyond ASCII, so no Arabic-Indic digit.
bool ascii(const unsigned char* s, int size)
{
    for (int i = 0; i < size; ++i) {
        if (s[i] >= 0x80)
            return false;
    }
    return true;
}

void resultText(sqlite3_context* context, const QString& text)
{
    const QByteArray out = text.toUtf8();
    sqlite3_result_text(context, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// An empty part becomes "00"; a part of two or more characters is left whole.
QString pad2(const QString& part)
{
    return part.size() < 2 ? QString(2 - part.size(), QLatin1Char('0')) + part : part;
}

void paddedDate(sqlite3_context* context, int, sqlite3_value** argv)
{
    int size = 0;
    const unsigned char* s = textArgument(context, argv, size);
    if (!s)
        return;
    // Unlike storedDate, no calendar check: "2024-02-30" is returned as it stands.
    if (size == 10 && s[4] == '-' && s[7] == '-' && digits(s, 0, 4) && digits(s, 5, 2) && digits(s, 8, 2)) {
        sqlite3_result_text(context, reinterpret_cast<const char*>(s), size, SQLITE_TRANSIENT);
        return;
    }
    const QString d = pos::arabicToEnglishNumbers(QString::fromUtf8(reinterpret_cast<const char*>(s), size));
    const qsizetype first = d.indexOf(QLatin1Char('-'));
    if (first < 0) {
        resultText(context, d);
        return;
    }
    const QString rest = d.mid(first + 1);
    const qsizetype second = rest.indexOf(QLatin1Char('-'));
    if (second < 0) {
        resultText(context, d.left(first + 1) + pad2(rest));
        return;
    }
    // For "2024-3-5", `rest` is "3-5" and `second` is 1, giving "2024-" + "03" + "-" + "05". Any
    // further "-" stays in the third part.
    resultText(context, d.left(first + 1) + pad2(rest.left(second)) + QLatin1Char('-') + pad2(rest.mid(second + 1)));
}

void westernDigits(sqlite3_context* context, int, sqlite3_value** argv)
{
    int size = 0;
    const unsigned char* s = textArgument(context, argv, size);
    if (!s)
        return;
    if (ascii(s, size)) {
        sqlite3_result_text(context, reinterpret_cast<const char*>(s), size, SQLITE_TRANSIENT);
        return;
    }
    resultText(context, pos::arabicToEnglishNumbers(QString::fromUtf8(reinterpret_cast<const char*>(s), size)));
}

// SQLite enforces the argument count given here, which is why the callbacks index `args`
// unchecked. The innocuous flag lets triggers and views call the functions while the schema is
// untrusted; the deterministic flag requires the same result for the same arguments.
bool add(sqlite3* db, const char* name, void (*fn)(sqlite3_context*, int, sqlite3_value**), int arguments = 1)
{
    return sqlite3_create_function_v2(db, name, arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, fn,
                                      nullptr, nullptr, nullptr)
        == SQLITE_OK;
}

} // namespace

// The expression is pasted into the SQL as text, so it must be SQL the program wrote, with values
// left as "?" placeholders. Without a settings row the subquery gives NULL and the amount stays
// unchanged.
QString atShopPlaces(const QString& expression)
{
    return QStringLiteral("at_places(%1, (SELECT numpart FROM iadadat WHERE mas_id = 1))").arg(expression);
}

Status addTo(sqlite3* db)
{
    const struct {
        const char* name;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        int arguments = 1;
    } functions[] = {
        {"cut3", &cut3},
        {"stored_date", &storedDate},
        {"padded_date", &paddedDate},
        {"western_digits", &westernDigits},
        {"round_half", &roundHalf, 2},
        {"at_places", &atPlaces, 2},
    };
    // Stops at the first failure, leaving the functions already added on the connection.
    for (const auto& f : functions) {
        if (!add(db, f.name, f.fn, f.arguments))
            return Failure::technical(QStringLiteral("cannot add the function %1: %2")
                                          .arg(QString::fromLatin1(f.name), QString::fromUtf8(sqlite3_errmsg(db))));
    }
    return {};
}

} // namespace sqlfunctions
