/*
 * Converts printer records to and from the maps kept in the preferences, and builds them from the
 * system's printer list. Reading is lenient: a member of the wrong type counts as absent, and only
 * a missing `url` text means no record. Unknown texts are held as null, which is kept apart from
 * empty.
 */
#include "platform/printing/printerrecord.h"

#include <QPrinterInfo>

namespace {

// A text member, or a null text when it is absent, null or not a text.
QString textMember(const QVariantMap& map, const QString& key)
{
    const QVariant v = map.value(key);
    if (v.typeId() != QMetaType::QString)
        return {};
    return v.toString();
}

bool boolMember(const QVariantMap& map, const QString& key, bool absent)
{
    const QVariant v = map.value(key);
    // Nothing is converted: a number 0 or the text "false" gives `absent`, not false.
    if (v.typeId() != QMetaType::Bool)
        return absent;
    return v.toBool();
}

QVariant nullable(const QString& text)
{
    // The null pointer variant becomes JSON null, which textMember reads back as a null text, so
    // an unknown member survives storing and restoring.
    return text.isNull() ? QVariant::fromValue(nullptr) : QVariant(text);
}

} // namespace

std::optional<PrinterRecord> PrinterRecord::fromMap(const QVariantMap& map)
{
    const QString url = textMember(map, QStringLiteral("url"));
    if (url.isNull())
        return std::nullopt;
    PrinterRecord r;
    r.url = url;
    r.name = textMember(map, QStringLiteral("name"));
    if (r.name.isNull())
        r.name = url;
    r.model = textMember(map, QStringLiteral("model"));
    r.location = textMember(map, QStringLiteral("location"));
    r.comment = textMember(map, QStringLiteral("comment"));
    r.isDefault = boolMember(map, QStringLiteral("default"), false);
    r.isAvailable = boolMember(map, QStringLiteral("available"), true);
    return r;
}

QVariantMap PrinterRecord::toMap() const
{
    return {
        {QStringLiteral("url"), url},
        {QStringLiteral("name"), name},
        {QStringLiteral("model"), nullable(model)},
        {QStringLiteral("location"), nullable(location)},
        {QStringLiteral("comment"), nullable(comment)},
        {QStringLiteral("default"), isDefault},
        {QStringLiteral("available"), isAvailable},
    };
}

PrinterRecord PrinterRecord::fromPrinterInfo(const QPrinterInfo& info)
{
    // `comment` is not filled from the listing and stays null.
    PrinterRecord r;
    r.url = info.printerName();
    r.name = info.description().isEmpty() ? r.url : info.description();
    r.model = info.makeAndModel();
    r.location = info.location();
    r.isDefault = info.isDefault();
    // Only the error state counts as unavailable; a printer busy with a job is still available.
    r.isAvailable = info.state() != QPrinter::Error;
    return r;
}
