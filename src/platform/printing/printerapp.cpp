/*
 * Keeps two printer choices as JSON text in the preferences and turns them back into the
 * process-wide records. A stored text is decoded, checked to be an object and made into a
 * PrinterRecord, and the shared variable is replaced only when all of that succeeds. Saving works
 * from the caller's maps and leaves those variables alone. A record is matched with the installed
 * printers only when installedPrinter is called.
 */
#include "platform/printing/printerapp.h"

#include "base/prefs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace printerapp {
namespace {

// Any JSON text, a bare number or string included (QJsonDocument alone takes
// only objects and arrays): the text is read as the one element of an array.
Result<QJsonValue> decodeJson(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(
        QByteArray("[") + text.toUtf8() + QByteArray("]"), &error);
    if (error.error != QJsonParseError::NoError)
        return Failure::technical(QStringLiteral("not JSON: ") + error.errorString());
    // The brackets let other texts parse too: `1,2` becomes `[1,2]` and a text of blanks becomes
    // an empty array, so the count has to turn them away.
    if (doc.array().size() != 1)
        return Failure::technical(QStringLiteral("not one JSON value"));
    return doc.array().first();
}

Result<QVariantMap> restore(const QString& key, std::optional<PrinterRecord>& printer)
{
    const std::optional<QString> stored = prefs::text(key);
    if (!stored)
        return QVariantMap();
    auto decoded = decodeJson(*stored);
    if (!decoded)
        return Failure::technical(key + QStringLiteral(": ") + decoded.failure().detail);
    if (!decoded.value().isObject())
        return QVariantMap();
    const QVariantMap map = decoded.value().toObject().toVariantMap();
    std::optional<PrinterRecord> record = PrinterRecord::fromMap(map);
    if (!record)
        return QVariantMap();
    // Assigned last, so that each return above leaves the caller's printer untouched.
    printer = std::move(record);
    return map;
}

QString jsonText(const QVariantMap& map)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
}

} // namespace

Result<QVariantMap> getMapFromSharedPreferences()
{
    return restore(QStringLiteral("Printermap"), invoicePrinter);
}

Result<QVariantMap> getMapFromSharedPreferences2()
{
    return restore(QStringLiteral("Printermap2"), barcodePrinter);
}

Status saveMapToSharedPreferences(const QVariantMap& invoicePrinterMap, const QVariantMap& labelPrinterMap)
{
    // Both texts are set before the single save, whose status answers for the pair.
    prefs::setText(QStringLiteral("Printermap"), jsonText(invoicePrinterMap));
    prefs::setText(QStringLiteral("Printermap2"), jsonText(labelPrinterMap));
    return prefs::save();
}

Result<QPrinterInfo> installedPrinter(const std::optional<PrinterRecord>& printer)
{
    if (!printer)
        return Failure::ofKey(QStringLiteral("printerNotChosen"), QStringLiteral("no printer chosen"));
    // The lookup is by printer name, which is what fromPrinterInfo puts in `url`; an unknown name
    // gives a null info.
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer->url);
    if (info.isNull())
        return Failure::ofKey(QStringLiteral("printerNotInstalled"), printer->name);
    return info;
}

} // namespace printerapp
