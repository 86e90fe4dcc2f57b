#pragma once

// Products on a data file with its seeds, a documents folder of the test's
// own, and readers of what a product document holds.
#include "base/pos.h"
#include "data/startup/startsequence.h"
#include "documents/engine/document.h"
#include "documents/products/productframe.h"
#include "domain/catalogue/productreports.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/doctree.h"
#include "support/documentsfolder.h"
#include "support/pdftools.h"
#include "support/qtprinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace producttest {

inline const QString printDate = QStringLiteral("2024-03-05");
// Arabic-Indic digits, as some keyboards give the time: printed Western.
inline const QString printTime = QStringLiteral("٠٩:٠٧:٠٢");

inline reports::DocumentHead head(int places = 2)
{
    return {printDate, printTime, QStringLiteral("null"), QStringLiteral("متجر النور"), places};
}

class ProductDocsTest : public support::CounterFileTest {
protected:
    void SetUp() override
    {
        support::CounterFileTest::SetUp();
        pos::decimalplaces = 2;
    }
    void TearDown() override
    {
        pos::decimalplaces = 2;
        support::CounterFileTest::TearDown();
    }

    static qint64 product(const QString& name, qint64 code, double price, double stock,
                          const QString& unit = QStringLiteral(" "))
    {
        support::Product p;
        p.name = name;
        p.barcode = code;
        p.price = price;
        p.stock = stock;
        p.unit = unit;
        return support::newProduct(p);
    }

    static Rows rows(const QString& sql, const QVariantList& args = {}) { return support::query(sql, args); }
    // The lines of a selection, as the report menu reads them (the expired
    // ones on the print date).
    catalogue::ProductLines lines(catalogue::ProductSelection selection)
    {
        return catalogue::productRows(m_db, selection, QDate(2024, 3, 5)).value();
    }

    support::DocumentsFolder m_documents;
};

inline doc::Document built(const Result<doc::Document>& d)
{
    EXPECT_TRUE(d.ok()) << (d.ok() ? "" : d.failure().detail.toStdString());
    return d.ok() ? d.value() : doc::Document{};
}

// The texts of a table row in reading order: the rightmost cell first.
inline QStringList reading(const doc::TableRow& row)
{
    QStringList cells = doc::cellTexts(row);
    std::reverse(cells.begin(), cells.end());
    return cells;
}

// The fixed widths of a row's boxes in reading order (0 for none).
inline std::vector<double> widths(const doc::TableRow& row)
{
    std::vector<double> out;
    for (const doc::Node& cell : row.cells) {
        const auto* b = std::get_if<doc::Box>(&cell.content);
        out.insert(out.begin(), b && b->width ? *b->width : 0.0);
    }
    return out;
}

using support::cellStyle;
using support::headOf;

} // namespace producttest
