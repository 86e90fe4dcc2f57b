#pragma once

#include <QByteArray>
#include <QColor>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

// A printable document as a tree of boxes. Layout routines build it from
// their rows and texts; the renderer (renderer.h) measures, paginates and
// paints it. Every length is in PDF points (1/72 inch).
namespace doc {

// The font files of the documents, plus the Latin defaults standing in for
// the standard PDF fonts Helvetica and Courier.
enum class Font {
    Default, // Latin text: "#", row numbers, "Date:", the brand
    Mono,    // digits under a barcode
    Ht,      // "assets/ht.ttf"
    Arila,   // "assets/fonts/arila.ttf"
};

enum class Direction { LeftToRight, RightToLeft };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextStyle {
    Font font = Font::Default;
    double size = 12.0;
    bool bold = false;
    QColor color = Qt::black;
    Direction direction = Direction::LeftToRight;
    // How the lines of a wrapped or multi-line text align among themselves.
    HAlign align = HAlign::Left;
    // Shrinks the size so that the text fits its width on one line, and
    // no higher than `fitHeight` when that is above 0.
    bool shrinkToFit = false;
    double fitHeight = 0.0;
    // Each line this many times the text size high, its glyphs centred in
    // it, in place of the font's own line spacing (well above the size for
    // the Arabic fonts); 0 for the font's own.
    double lineHeight = 0.0;
    // One line at the text's own size, cut at its end with "…" when it is
    // wider than its room (in place of shrinking or wrapping).
    bool elide = false;
};

struct Node;
using Nodes = std::vector<Node>;

// A run of text; "\n" starts a new line. Wraps at the width it is given.
// A value inside it that is not prose (a phone number, an identifier, a
// code, a date or time, an e-mail address, a file name, a Latin name) is
// marked as one unit with bidi::ltr() or bidi::isolate() (base/bidi.h), so
// that a right-to-left line keeps it whole and in its own order;
// valueText() makes a text of one such value.
struct Text {
    QString text;
    TextStyle style;
};

// Children from top to bottom, placed across by `align`. A column is as
// wide as it may be, or with `fitContent` as wide as its widest child.
struct Column {
    Nodes children;
    HAlign align = HAlign::Center;
    bool fitContent = false;
};

// How a row spreads the room left over by its children.
enum class Spread {
    Start,        // packed at the left
    Center,       // packed in the middle
    End,          // packed at the right
    SpaceBetween, // pushed to the ends
    SpaceAround,  // half a gap at each end
    SpaceEvenly,  // equal gaps at the ends and between
};

// Children from left to right. A child with a flex share (see `expanded`)
// takes that share of the room the others leave; the spread then has
// nothing left to spread.
struct Row {
    Nodes children;
    Spread spread = Spread::Start;
    VAlign align = VAlign::Center;
};

// A box of optional fixed size around an optional child: padding, ground,
// frame, and the child placed inside by the two alignments.
struct Box {
    std::vector<Node> child; // zero or one
    std::optional<double> width;
    std::optional<double> height;
    QMarginsF padding;
    std::optional<QColor> background;
    double border = 0.0; // frame thickness, 0 for none
    QColor borderColor = Qt::black;
    HAlign halign = HAlign::Center;
    VAlign valign = VAlign::Center;
};

// Empty room: `height` in a column, `width` in a row.
struct Gap {
    double width = 0.0;
    double height = 0.0;
};

// A horizontal line across the width it is given.
struct Rule {
    double thickness = 0.5;
    double spaceAbove = 2.0;
    double spaceBelow = 2.0;
    QColor color = Qt::black;
};

enum class ImageFit {
    Width,       // scaled to `size` wide, proportions kept
    Height,      // scaled to `size` high, proportions kept
    NaturalUpTo, // one point per pixel, scaled down to `size` wide when wider
};

// Image bytes (JPEG or PNG). Bytes that do not decode make the rendering fail.
struct Image {
    QByteArray bytes;
    ImageFit fit = ImageFit::Width;
    double size = 60.0;
};

// A Code 39 symbol without check character, drawn into width x height.
// With `digitsSize` the data is written under the bars in the mono font,
// below the box, or inside it under shorter bars with `digitsInside`.
struct Barcode {
    QString data;
    double width = 80.0;
    double height = 40.0;
    std::optional<double> digitsSize;
    bool digitsInside = false;
};

struct TableRow {
    Nodes cells; // left to right, one per column
};

// The rows of a long table made one at a time as the table is laid out,
// each let go once its page is painted, so that a document of thousands of
// pages never holds them all: `count` rows, row i made by `make(i)`.
struct RowSource {
    size_t count = 0;
    std::function<TableRow(size_t)> make;
};

// How a table shares the width it is given among its columns.
enum class ColumnSizing {
    // In proportion to `widths`.
    Shares,
    // Each column first takes the width of its widest cell (a box of fixed
    // width counts as that width, a text as its unbroken line); then all
    // columns are scaled together to fill the width. A column whose entry in
    // `widths` is above 0 is flexible instead: the flexible columns share
    // what the others leave, in proportion to their entries, and the others
    // keep their widths, scaled down only when they do not fit together.
    Content,
};

// A table spread over the width it is given, its columns sized by
// `sizing`. Rows never split across pages; the first `headerRows` rows are
// drawn again at the top of every following page when `repeatHeader`.
struct Table {
    std::vector<double> widths;
    ColumnSizing sizing = ColumnSizing::Shares;
    std::vector<TableRow> rows;
    // Rows made as they are laid out, after `rows`; none for none.
    std::shared_ptr<const RowSource> moreRows;
    double border = 1.0; // rules around and between cells, 0 for none
    QColor borderColor = Qt::black;
    int headerRows = 0;
    bool repeatHeader = false;
};

// Starts a new page (flowing and fixed documents only).
struct PageBreak {};

struct Node {
    std::variant<Text, Column, Row, Box, Gap, Rule, Image, Barcode, Table, PageBreak> content;
    double flex = 0.0; // share of the free width of its row, 0 for none
};

// How the content meets the pages.
enum class Flow {
    Flowing, // as many pages as the content needs; tables break between rows
    Fixed,   // one page per PageBreak-separated part; what does not fit is cut
    Roll,    // one page exactly as long as the content plus the margins
};

struct PageFormat {
    double width = 0.0;
    double height = 0.0; // unused for a roll

    static PageFormat a4() { return {595.2755905511812, 841.8897637795276}; }
    static PageFormat a5() { return {419.5275590551181, 595.2755905511812}; }
    static PageFormat roll80() { return {226.7716535433071, 0.0}; }
    static PageFormat label50x40() { return {141.7322834645669, 113.3858267716535}; }
    static PageFormat label40x20() { return {113.3858267716535, 56.69291338582677}; }
};

// The resolutions of the printers documents go to, unless the printer
// says otherwise: label and roll printers, and office printers for A4.
constexpr double labelPrinterDpi = 203.0;
constexpr double officePrinterDpi = 300.0;

// The width a roll printer prints of its 80 mm: 72 mm, centred.
constexpr double rollPrintableWidth = 204.0944881889764;

struct Document {
    PageFormat format;
    QMarginsF margins; // left, top, right, bottom
    Flow flow = Flow::Flowing;
    Nodes blocks;      // from the top of the first page
    // The resolution of the printer the document is made for: its barcodes
    // are drawn in whole dots of it. A document printed straight to a
    // printer that tells its resolution is drawn for that one instead.
    double dotsPerInch = officePrinterDpi;
    // What a print job of it is called in the printer's queue: the
    // document's title and number, as "فاتورة مبيعات 12".
    QString name;
};

// A document's name from its title and number: the title's words, one
// space, the number ("فاتورة مبيعات 12"); the title alone without a number.
QString nameOf(const QString& title, std::optional<qint64> number = std::nullopt);

// The side margins of an 80 mm roll that print inside its printable width.
QMarginsF rollMargins(double top, double bottom);

// Building blocks, so that layouts read like the page they describe.
Node text(QString s, TextStyle style = {});
// A text of one value laid out left to right as one unit, whatever the
// style's direction: text(bidi::ltr(value), style).
Node valueText(const QString& value, TextStyle style = {});
Node column(Nodes children, HAlign align = HAlign::Center);
Node row(Nodes children, Spread spread = Spread::Start, VAlign align = VAlign::Center);
Node box(Box b);
Node box(Node child, Box b);
Node sizedBox(double width, double height);
Node gap(double height);
Node hgap(double width);
Node rule(Rule r = {});
Node image(QByteArray bytes, ImageFit fit, double size);
Node barcode(QString data, double width, double height, std::optional<double> digitsSize = {});
Node table(Table t);
Node pageBreak();
Node expanded(Node child, double flex = 1.0);
TableRow tableRow(Nodes cells);

// Reading a tree back, in document order (depth first, left to right).
QStringList texts(const Node& node);
QStringList texts(const Document& document);
// Every table in document order, nested ones included. The pointers point
// into `document`, which a temporary would take with it at the end of the
// statement: those calls do not compile.
std::vector<const Table*> tables(const Document& document);
std::vector<const Barcode*> barcodes(const Document& document);
std::vector<const Image*> images(const Document& document);
std::vector<const Table*> tables(const Document&&) = delete;
std::vector<const Barcode*> barcodes(const Document&&) = delete;
std::vector<const Image*> images(const Document&&) = delete;
// The texts of one table row, cell by cell (a cell's texts joined by "\n").
QStringList cellTexts(const TableRow& row);

// A table's rows, its own and those its source makes; row r of them, made
// into `made` when the source makes it (held there as long as the row is
// used).
size_t rowCount(const Table& table);
const TableRow& rowAt(const Table& table, size_t r, std::shared_ptr<const TableRow>& made);

} // namespace doc
