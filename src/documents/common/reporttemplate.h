#pragma once

#include "documents/engine/document.h"

#include <QStringList>

#include <optional>
#include <vector>

// The A4 report template that most reports follow: logo, a header line
// with date, time and the shop mark, the title, the period, lines of the
// report's own, a bordered table with a grey heading row and a bordered
// totals row under it. No page header, footer or page number.
namespace reports {

enum class ShopMark {
    StoreName, // one space and the shop name, in the report font
    Brand,     // " BelvoqPos" in the default font
};

// Text sizes and the shop mark of a family of reports.
struct TemplateVariant {
    ShopMark mark = ShopMark::Brand;
    double dateSize = 12.0;
    double timeSize = 12.0;
    double markSize = 12.0;
    double titleSize = 18.0;
    double cellSize = 12.0;

    static TemplateVariant shopName() { return {ShopMark::StoreName, 16, 12, 18, 18, 16}; }
    static TemplateVariant brand() { return {ShopMark::Brand, 12, 12, 12, 18, 12}; }
    static TemplateVariant brandStock() { return {ShopMark::Brand, 14, 14, 14, 14, 14}; }
    static TemplateVariant brandLarge() { return {ShopMark::Brand, 16, 12, 16, 18, 16}; }
};

struct ReportColumn {
    QString heading;
    double width = 1.0; // relative to the other columns
};

struct TotalCell {
    QString text;
    double width = 1.0;
    bool grey = true; // amounts on grey; captions such as "الإجمالي" on white
};

struct ReportSpec {
    TemplateVariant variant = TemplateVariant::brand();
    doc::Font font = doc::Font::Ht;
    QMarginsF margins = QMarginsF(10, 20, 10, 20);
    bool logoBlock = true;
    bool titleFirst = false; // title line above the header line
    QString logoBase64;      // `store_image` as stored
    QString date;
    QString time;
    QString storeName;
    QString title; // the whole literal, as " التقرير  : حركة الصندوق  "
    std::optional<std::pair<QString, QString>> period; // start, end
    doc::Nodes extraLines;
    // Columns and cells in reading order, the first one rightmost. With
    // `numbered` a "#" column of running numbers stands at the right.
    std::vector<ReportColumn> columns;
    bool numbered = false;
    double numberWidth = 1.0;
    std::vector<QStringList> rows;
    std::vector<TotalCell> totals; // reading order too; none for no totals row
};

// The whole report on flowing A4 pages.
doc::Document reportA4(const ReportSpec& spec);

// Its parts, for reports that put them together otherwise (a page of N
// rows at a time, or several tables).
doc::Nodes reportHead(const ReportSpec& spec);
doc::Node reportTable(const ReportSpec& spec, int firstNumber = 1);
doc::Node reportTotals(const ReportSpec& spec);

// A centred table cell in the report font: 2 points of room around it.
doc::Node reportCell(const QString& text, doc::Font font, double size, std::optional<QColor> background = {});

// The grey of headings and total cells.
QColor headingGrey();

} // namespace reports
