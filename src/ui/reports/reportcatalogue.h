#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The report centre's catalogue: eight sections in four columns, 52 report
// entries. An entry is named by its key, which is also the message key of
// its tile's text; what a key runs is the registry's business.
namespace reportcatalogue {

struct Section {
    QString key;            // "suppliers", ...: the open flag and the object names
    QString (*title)();     // the header text in the current language
    int column;             // 1 to 4, in reading order
    QStringList entries;    // the entry keys, in display order
};

// The eight sections: column 1 suppliers above expenses, 2 purchases above
// stock, 3 customers above store, 4 sales above cashier.
const QList<Section>& sections();

// Every entry key, section after section.
QStringList allEntries();
bool isCatalogued(const QString& key);

// The tile text of an entry in the current language.
QString entryText(const QString& key);

} // namespace reportcatalogue
