#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

class QPrinterInfo;

// A printer as the program stores it: the system's identifier (`url`) by
// which print jobs are addressed, and what the print settings show of it.
// Kept in the preferences as the JSON object of its map form.
struct PrinterRecord {
    QString url;
    QString name;
    QString model;     // null when unknown
    QString location;  // null when unknown
    QString comment;   // null when unknown
    bool isDefault = false;
    bool isAvailable = true;

    // The record of a map (a decoded JSON object): none when the map has no
    // "url" text, which is how "{}" stands for no printer. An absent name is
    // the url, an absent "default" is false, an absent "available" true.
    static std::optional<PrinterRecord> fromMap(const QVariantMap& map);
    // The map with the members "url", "name", "model", "location",
    // "comment", "default" and "available"; unknown texts as null.
    QVariantMap toMap() const;

    // The record of a printer the system lists.
    static PrinterRecord fromPrinterInfo(const QPrinterInfo& info);

    bool operator==(const PrinterRecord&) const = default;
};
