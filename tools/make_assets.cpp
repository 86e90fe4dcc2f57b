// Draws the program's own images into assets/. Run by tools/make_assets.sh;
// the generated files are committed, so a build never needs this.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

using Draw = std::function<void(QPainter&)>;

// A square image of `size` pixels, drawn on a 100 x 100 grid.
void paintImage(const QString& file, int size, const Draw& draw)
{
    // QPainter's raster engine works directly in this premultiplied format, and the alpha channel
    // keeps the area around a tile see-through.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, so without this the parts no tile covers, such as
    // its corners, could hold noise.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From here all coordinates and pen widths are grid units: at size 48 the factor is 0.48 and a
    // pen of 6 comes out 2.88 pixels wide. The divisor is 100.0 because an integer division would
    // give 0 for 48.
    p.scale(size / 100.0, size / 100.0);
    draw(p);
    // Painting has to be finished before the image is saved, so the painter is ended here instead
    // of at the end of the scope.
    p.end();
    // QImage::save makes no folders; this creates the whole missing chain, such as img/new, and is
    // content when it already exists.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The image format follows from the suffix of the file name.
    image.save(file);
}

// Every glyph is drawn white inside a coloured tile.
void tile(const QString& file, int size, const QColor& colour, const Draw& glyph, bool round = false)
{
    // Capturing by reference is enough, since paintImage calls the lambda before it returns and
    // keeps no copy.
    paintImage(file, size, [&](QPainter& p) {
        QLinearGradient g(0, 0, 100, 100);
        g.setColorAt(0, colour.lighter(120));
        g.setColorAt(1, colour.darker(110));
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        // Both shapes leave 2 units free on every side: the ellipse is a circle of radius 48
        // around (50, 50).
        if (round)
            p.drawEllipse(QRectF(2, 2, 96, 96));
        else
            p.drawRoundedRect(QRectF(2, 2, 96, 96), 22, 22);
        // The state every glyph starts from: a white round pen 6 wide and no brush, so closed
        // shapes come out hollow. The round cap also makes drawPoint leave a dot 6 units across,
        // which several glyphs rely on.
        p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        glyph(p);
    });
}

// Fills with white whatever brush is set and adds no outline, so a head drawn this way keeps its
// exact corners instead of growing by half a pen width.
void fill(QPainter& p, const QPainterPath& path)
{
    p.fillPath(path, Qt::white);
}

void cart(QPainter& p)
{
    // One stroke draws handle and basket: down to (36, 62), along the bottom, up the right side
    // and back along the rim to (30, 34), close to the sloping left side.
    p.drawPolyline(QList<QPointF>{{14, 24}, {26, 24}, {36, 62}, {76, 62}, {84, 34}, {30, 34}});
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(40, 76), 5, 5);
    p.drawEllipse(QPointF(72, 76), 5, 5);
    // Back to the hollow brush tile() set, so that shapes drawn after this glyph are not filled.
    p.setBrush(Qt::NoBrush);
}

void person(QPainter& p)
{
    p.drawEllipse(QPointF(50, 36), 13, 13);
    // Qt counts arc angles in sixteenths of a degree, from three o'clock and counter-clockwise. 0
    // to 180 * 16 is thus the upper half of the ellipse: shoulders that peak at y = 56 and end at
    // y = 78.
    p.drawArc(QRectF(24, 56, 52, 44), 0, 180 * 16);
}

void box(QPainter& p)
{
    p.drawPolygon(QList<QPointF>{{50, 18}, {82, 32}, {82, 68}, {50, 82}, {18, 68}, {18, 32}});
    // The hexagon is only the silhouette; this line and the next add the three inner edges that
    // meet at (50, 46) and make it read as a cube.
    p.drawPolyline(QList<QPointF>{{18, 32}, {50, 46}, {82, 32}});
    p.drawLine(QPointF(50, 46), QPointF(50, 82));
}

void boxes(QPainter& p)
{
    p.drawRect(QRectF(18, 50, 30, 30));
    p.drawRect(QRectF(52, 50, 30, 30));
    p.drawRect(QRectF(35, 18, 30, 30));
}

void truck(QPainter& p)
{
    p.drawRect(QRectF(12, 30, 46, 34));
    p.drawPolyline(QList<QPointF>{{58, 40}, {76, 40}, {88, 54}, {88, 64}, {58, 64}});
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(28, 72), 6, 6);
    p.drawEllipse(QPointF(74, 72), 6, 6);
    p.setBrush(Qt::NoBrush);
}

// Also the base of debt() and moneyOff(), which draw over it; it leaves pen and brush as it found
// them. Its lower edge at y = 72 leaves room for the line debt() adds at y = 86.
void banknote(QPainter& p)
{
    p.drawRoundedRect(QRectF(12, 28, 76, 44), 6, 6);
    p.drawEllipse(QPointF(50, 50), 11, 11);
    p.drawPoint(QPointF(24, 50));
    p.drawPoint(QPointF(76, 50));
}

void receipt(QPainter& p)
{
    // The torn lower edge alternates between y = 86 and y = 80. A polyline does not close itself,
    // so the first point is repeated at the end.
    p.drawPolyline(QList<QPointF>{{26, 14}, {74, 14}, {74, 86}, {66, 80}, {58, 86}, {50, 80}, {42, 86}, {34, 80},
        {26, 86}, {26, 14}});
    p.drawLine(QPointF(36, 32), QPointF(64, 32));
    p.drawLine(QPointF(36, 46), QPointF(64, 46));
    p.drawLine(QPointF(36, 60), QPointF(54, 60));
}

void chart(QPainter& p)
{
    p.drawLine(QPointF(16, 84), QPointF(84, 84));
    p.setBrush(Qt::white);
    // All three bars end at y = 80 (56 + 24, 38 + 42, 22 + 58). Their outline reaches 3 further,
    // to 83, and so meets the base line, whose stroke begins at 81. A new bar has to keep that
    // sum.
    p.drawRect(QRectF(22, 56, 12, 24));
    p.drawRect(QRectF(44, 38, 12, 42));
    p.drawRect(QRectF(66, 22, 12, 58));
    p.setBrush(Qt::NoBrush);
}

void barcode(QPainter& p)
{
    // Each pair is a bar's left edge and its width. The gaps are all 3 units, for example 16 + 3 =
    // 19 up to 22, and the row runs from 16 to 84, which centres it.
    const QList<QPair<double, double>> bars = {{16, 3}, {22, 6}, {31, 3}, {37, 8}, {48, 3}, {54, 4}, {61, 8},
        {72, 3}, {78, 6}};
    // fillRect ignores the pen. With drawRect the outline would add 3 units on each side of a bar
    // and close the gaps.
    for (const auto& [x, w] : bars)
        p.fillRect(QRectF(x, 22, w, 56), Qt::white);
}

void plus(QPainter& p)
{
    // The thicker pen is not put back: tile() draws nothing after the glyph. A glyph built on top
    // of this one would inherit it.
    p.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 22), QPointF(50, 78));
    p.drawLine(QPointF(22, 50), QPointF(78, 50));
}

void addProduct(QPainter& p)
{
    box(p);
    // The opaque badge has to come after the box, whose lower right edges it covers. Its centre
    // (76, 76) is also that of the tile's rounded corner (98 - 22), so its outer edge, 16 + 3 =
    // 19, stays 3 units inside the corner's radius of 22.
    p.setBrush(QColor(0x2E, 0x7D, 0x32));
    p.drawEllipse(QPointF(76, 76), 16, 16);
    p.drawLine(QPointF(76, 68), QPointF(76, 84));
    p.drawLine(QPointF(68, 76), QPointF(84, 76));
    p.setBrush(Qt::NoBrush);
}

void trash(QPainter& p)
{
    p.drawLine(QPointF(22, 28), QPointF(78, 28));
    p.drawPolyline(QList<QPointF>{{40, 28}, {40, 18}, {60, 18}, {60, 28}});
    p.drawPolyline(QList<QPointF>{{28, 28}, {32, 84}, {68, 84}, {72, 28}});
    p.drawLine(QPointF(44, 40), QPointF(44, 72));
    p.drawLine(QPointF(56, 40), QPointF(56, 72));
}

void magnifier(QPainter& p)
{
    p.drawEllipse(QPointF(44, 44), 22, 22);
    p.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap));
    // The handle starts on the lens's rim: at 45 degrees the circle passes 44 + 22 * 0.707, about
    // 59.6.
    p.drawLine(QPointF(60, 60), QPointF(82, 82));
}

void calendar(QPainter& p)
{
    p.drawRoundedRect(QRectF(16, 22, 68, 62), 6, 6);
    p.drawLine(QPointF(16, 40), QPointF(84, 40));
    p.drawLine(QPointF(34, 14), QPointF(34, 28));
    p.drawLine(QPointF(66, 14), QPointF(66, 28));
    // Two rows of four dots, at x = 28, 43, 58, 73 and y = 54, 70, all below the header line at y
    // = 40.
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c)
            p.drawPoint(QPointF(28 + c * 15, 54 + r * 16));
    }
}

void sheet(QPainter& p)
{
    p.drawRect(QRectF(18, 18, 64, 64));
    p.drawLine(QPointF(18, 39), QPointF(82, 39));
    p.drawLine(QPointF(18, 60), QPointF(82, 60));
    p.drawLine(QPointF(40, 18), QPointF(40, 82));
}

void revert(QPainter& p)
{
    // A negative span runs clockwise: from the top, (50, 26), through right and bottom to the
    // left, (24, 52), leaving the upper left quarter open.
    p.drawArc(QRectF(24, 26, 52, 52), 90 * 16, -270 * 16);
    QPainterPath head;
    // The head's base is centred on the arc's start at (50, 26) and its tip points left into the
    // open quarter, so the arrow reads as turning back.
    head.moveTo(50, 14);
    head.lineTo(34, 26);
    head.lineTo(50, 38);
    head.closeSubpath();
    fill(p, head);
}

void warningSign(QPainter& p)
{
    p.drawPolygon(QList<QPointF>{{50, 14}, {88, 82}, {12, 82}});
    p.drawLine(QPointF(50, 38), QPointF(50, 60));
    p.drawPoint(QPointF(50, 72));
}

void gear(QPainter& p)
{
    p.drawEllipse(QPointF(50, 50), 14, 14);
    for (int i = 0; i < 8; ++i) {
        // Translation and rotation add up on the painter; without save and restore each tooth
        // would start from the previous one's position and the ring of teeth would fall apart.
        p.save();
        p.translate(50, 50);
        p.rotate(i * 45);
        // After the rotation "up" is the tooth's own direction, at 0, 45, 90 degrees and so on. It
        // starts at radius 22, inside the stroke of the radius 24 ring drawn below, so no gap
        // shows.
        p.drawLine(QPointF(0, -22), QPointF(0, -32));
        p.restore();
    }
    p.drawEllipse(QPointF(50, 50), 24, 24);
}

void bell(QPainter& p)
{
    QPainterPath b;
    b.moveTo(24, 70);
    // The outline mirrors itself about x = 50 (24 and 76, 34 and 66, 42 and 58); moving a point on
    // one side means moving its partner too.
    b.cubicTo(30, 62, 28, 40, 34, 32);
    b.cubicTo(42, 20, 58, 20, 66, 32);
    b.cubicTo(72, 40, 70, 62, 76, 70);
    b.closeSubpath();
    p.drawPath(b);
    p.drawLine(QPointF(18, 70), QPointF(82, 70));
    // Starting at 180 degrees and spanning another 180 gives the lower half of the ellipse, the
    // clapper hanging under the rim.
    p.drawArc(QRectF(42, 70, 16, 14), 180 * 16, 180 * 16);
}

void shop(QPainter& p)
{
    p.drawPolyline(QList<QPointF>{{14, 40}, {22, 20}, {78, 20}, {86, 40}, {14, 40}});
    p.drawRect(QRectF(20, 40, 60, 42));
    p.drawRect(QRectF(42, 56, 16, 26));
}

void debt(QPainter& p)
{
    banknote(p);
    p.drawLine(QPointF(20, 86), QPointF(80, 86));
}

void voucher(QPainter& p)
{
    receipt(p);
    // The ring's left edge, 60 - 6 = 54, touches the end of receipt()'s shortest line.
    p.drawEllipse(QPointF(60, 62), 6, 6);
}

void salary(QPainter& p)
{
    p.drawEllipse(QPointF(50, 50), 30, 30);
    p.drawLine(QPointF(50, 30), QPointF(50, 70));
    // Two three-quarter arcs make the S. The upper one runs from its right side over the top and
    // left to (50, 50); the lower one runs from its left side under the bottom and right up to the
    // same point, where they join.
    p.drawArc(QRectF(38, 34, 24, 16), 0, 270 * 16);
    p.drawArc(QRectF(38, 50, 24, 16), 180 * 16, 270 * 16);
}

// The glyphs of the home screen's drawer entries.
void printer(QPainter& p)
{
    p.drawRect(QRectF(32, 16, 36, 18));
    p.drawRoundedRect(QRectF(16, 34, 68, 32), 6, 6);
    p.drawRect(QRectF(32, 56, 36, 28));
}

void refresh(QPainter& p)
{
    // From 40 degrees on through 290 the arc ends at 330, leaving a gap of 70 degrees on the
    // right. The head below sits around the arc's start, near (71, 32).
    p.drawArc(QRectF(22, 22, 56, 56), 40 * 16, 290 * 16);
    QPainterPath head;
    head.moveTo(78, 18);
    head.lineTo(80, 42);
    head.lineTo(58, 34);
    head.closeSubpath();
    fill(p, head);
}

void shield(QPainter& p)
{
    QPainterPath s;
    s.moveTo(50, 14);
    s.lineTo(80, 26);
    s.lineTo(80, 46);
    s.cubicTo(80, 66, 66, 80, 50, 88);
    s.cubicTo(34, 80, 20, 66, 20, 46);
    s.lineTo(20, 26);
    s.closeSubpath();
    p.drawPath(s);
    p.drawPolyline(QList<QPointF>{{36, 50}, {46, 60}, {64, 40}});
}

void percent(QPainter& p)
{
    p.drawEllipse(QPointF(32, 32), 9, 9);
    p.drawEllipse(QPointF(68, 68), 9, 9);
    p.drawLine(QPointF(72, 24), QPointF(28, 76));
}

// Shared by the "off" glyphs, which call it last so that the diagonal lies over their drawing.
void struckThrough(QPainter& p)
{
    p.drawLine(QPointF(18, 18), QPointF(82, 82));
}

// Draws an envelope, a rectangle with a flap, and not the receipt that voucher() builds on.
void voucherOff(QPainter& p)
{
    p.drawRect(QRectF(18, 28, 64, 46));
    p.drawPolyline(QList<QPointF>{{18, 28}, {50, 54}, {82, 28}});
    struckThrough(p);
}

void moneyOff(QPainter& p)
{
    banknote(p);
    struckThrough(p);
}

void group(QPainter& p)
{
    p.drawEllipse(QPointF(38, 36), 11, 11);
    p.drawArc(QRectF(16, 56, 44, 44), 0, 180 * 16);
    p.drawEllipse(QPointF(68, 40), 9, 9);
    p.drawArc(QRectF(54, 60, 32, 32), 0, 180 * 16);
}

void headset(QPainter& p)
{
    // The band's ends come down at (20, 46) and (80, 46), within the two ear pieces, which begin
    // at y = 44.
    p.drawArc(QRectF(20, 16, 60, 60), 0, 180 * 16);
    p.drawRoundedRect(QRectF(16, 44, 12, 22), 4, 4);
    p.drawRoundedRect(QRectF(72, 44, 12, 22), 4, 4);
    p.drawPolyline(QList<QPointF>{{78, 66}, {78, 74}, {58, 82}});
}

void info(QPainter& p)
{
    p.drawEllipse(QPointF(50, 50), 34, 34);
    p.drawLine(QPointF(50, 46), QPointF(50, 68));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(50, 32), 3, 3);
    p.setBrush(Qt::NoBrush);
}

void cloud(QPainter& p)
{
    QPainterPath c;
    c.moveTo(30, 74);
    c.cubicTo(14, 74, 12, 54, 26, 50);
    c.cubicTo(26, 30, 54, 24, 62, 40);
    c.cubicTo(78, 36, 90, 50, 84, 62);
    c.cubicTo(88, 70, 80, 74, 74, 74);
    // Closing the path draws the flat underside, from (74, 74) back to (30, 74).
    c.closeSubpath();
    p.drawPath(c);
}

// The program's mark: a blue tile with two arrows and the product name.
void logo(const QString& file, int size)
{
    // Goes to paintImage directly because tile() would impose its own margin, corner radius and
    // colour shading.
    paintImage(file, size, [](QPainter& p) {
        QLinearGradient g(0, 0, 100, 100);
        g.setColorAt(0, QColor(0x42, 0xA5, 0xF5));
        g.setColorAt(1, QColor(0x0D, 0x47, 0xA1));
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(4, 4, 92, 92), 20, 20);
        p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(24, 34), QPointF(70, 34));
        p.drawPolyline(QList<QPointF>{{62, 24}, {74, 34}, {62, 44}});
        p.drawLine(QPointF(30, 56), QPointF(76, 56));
        p.drawPolyline(QList<QPointF>{{38, 46}, {26, 56}, {38, 66}});
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        // The size is in grid units like everything else here, so the text grows with the image:
        // 12 becomes about 61 pixels at size 512. A point size would depend on the device's
        // resolution as well.
        f.setPixelSize(12);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(4, 72, 92, 18), Qt::AlignCenter, QStringLiteral("BELVOQPOS"));
    });
}

// Kept as SVG text and written out as it stands, without the painter; its coordinates are on a 300
// x 300 view box, not the 100 x 100 grid.
const QString kLoginSvg = QStringLiteral(
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"300\" viewBox=\"0 0 300 300\">\n"
    "  <circle cx=\"150\" cy=\"150\" r=\"140\" fill=\"#E3F2FD\"/>\n"
    "  <rect x=\"70\" y=\"60\" width=\"160\" height=\"190\" rx=\"18\" fill=\"#ffffff\" stroke=\"#1976D2\" stroke-width=\"6\"/>\n"
    "  <circle cx=\"150\" cy=\"120\" r=\"30\" fill=\"#1976D2\"/>\n"
    "  <path d=\"M95 215 Q150 150 205 215\" fill=\"#1976D2\"/>\n"
    "</svg>\n");

const QString kRegisterSvg = QStringLiteral(
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"300\" viewBox=\"0 0 300 300\">\n"
    "  <circle cx=\"150\" cy=\"150\" r=\"140\" fill=\"#E8F5E9\"/>\n"
    "  <circle cx=\"130\" cy=\"115\" r=\"32\" fill=\"#43A047\"/>\n"
    "  <path d=\"M70 220 Q130 150 190 220 Z\" fill=\"#43A047\"/>\n"
    "  <circle cx=\"210\" cy=\"200\" r=\"34\" fill=\"#ffffff\" stroke=\"#43A047\" stroke-width=\"6\"/>\n"
    "  <path d=\"M210 182 V218 M192 200 H228\" stroke=\"#43A047\" stroke-width=\"8\" stroke-linecap=\"round\"/>\n"
    "</svg>\n");

// Replaces an existing file's content. Unlike paintImage it creates no folder, so the target
// folder has to exist already.
void writeText(const QString& file, const QString& text)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(text.toUtf8());
}

} // namespace

int main(int argc, char** argv)
{
    // The logo's text needs Qt's font support, which a QCoreApplication does not provide.
    QGuiApplication app(argc, argv);
    // The first argument names the output folder; without one it is "assets", relative to the
    // directory the tool is started in.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("assets");
    const auto at = [&](const QString& name) { return QDir(out).filePath(name); };

    const QColor blue(0x19, 0x76, 0xD2), green(0x43, 0xA0, 0x47), orange(0xF5, 0x7C, 0x00), red(0xE5, 0x39, 0x35),
        purple(0x7B, 0x1F, 0xA2), teal(0x00, 0x89, 0x7B), indigo(0x39, 0x49, 0xAB), brown(0x6D, 0x4C, 0x41),
        grey(0x54, 0x6E, 0x7A), amber(0xFF, 0xA0, 0x00);

    // These two names differ only in case, so they are separate files only where the file system
    // tells case apart. This first call also creates the output folder.
    logo(at("un.png"), 512);
    logo(at("Un.png"), 256);

    // Feature cards of the home screen, by the number each card loads: sales,
    // purchases, customers, suppliers, cash box, stock, expenses, enquiries.
    const QList<QPair<QColor, Draw>> cards = {{blue, cart}, {orange, receipt}, {teal, person}, {indigo, truck},
        {green, banknote}, {purple, boxes}, {red, salary}, {grey, chart}};
    // The list position decides the file name: the first card becomes img/new/1.png and the eighth
    // img/new/8.png. Reordering the list changes which picture a number shows.
    for (int i = 0; i < cards.size(); ++i)
        tile(at(QStringLiteral("img/new/%1.png").arg(i + 1)), 256, cards[i].first, cards[i].second);

    tile(at("img/1.png"), 256, blue, cart);
    tile(at("img/2.png"), 256, green, banknote);
    tile(at("img/3.png"), 256, indigo, truck);
    tile(at("img/4.png"), 256, purple, boxes);
    tile(at("img/20251009_165526.png"), 512, blue, person, true);
    tile(at("img/bell.png"), 128, amber, bell, true);
    tile(at("img/notification.png"), 128, red, bell, true);
    tile(at("img/scart.png"), 128, blue, cart);
    tile(at("img/shop.png"), 256, teal, shop);

    tile(at("addp.png"), 128, green, addProduct);
    tile(at("agenda.png"), 128, indigo, calendar);
    tile(at("barcode.png"), 128, grey, barcode);
    tile(at("box.png"), 128, green, box);
    tile(at("br.png"), 128, brown, barcode);
    tile(at("cart.png"), 128, blue, cart);
    tile(at("debt.png"), 128, red, debt);
    tile(at("defect.png"), 128, red, warningSign);
    tile(at("deldeb.png"), 128, red, trash);
    tile(at("dele.png"), 128, grey, trash);
    tile(at("delete.png"), 128, red, trash);
    tile(at("excel.png"), 128, green, sheet);
    tile(at("loupe.png"), 128, blue, magnifier);
    tile(at("mon.png"), 128, green, banknote);
    tile(at("plus.png"), 128, blue, plus);
    tile(at("report.png"), 128, indigo, receipt);
    tile(at("revert.png"), 128, orange, revert);
    tile(at("salary.png"), 128, teal, salary);
    tile(at("san.png"), 128, purple, voucher);
    tile(at("sdd.png"), 128, teal, banknote);
    tile(at("sea.png"), 128, grey, magnifier);
    tile(at("software.png"), 128, grey, gear);
    tile(at("warning.png"), 128, amber, warningSign);

    // The drawer's entries, each in its own colour.
    tile(at("drawer/settings.png"), 48, grey, gear);
    // At 48 pixels a grid unit is just under half a pixel, so glyph details finer than about 2
    // units would blur away here.
    tile(at("drawer/printer.png"), 48, indigo, printer);
    tile(at("drawer/update.png"), 48, green, refresh);
    tile(at("drawer/security.png"), 48, blue, shield);
    tile(at("drawer/tax.png"), 48, orange, percent);
    tile(at("drawer/damaged.png"), 48, amber, warningSign);
    tile(at("drawer/vouchercancel.png"), 48, red, voucherOff);
    tile(at("drawer/amountcancel.png"), 48, red, moneyOff);
    tile(at("drawer/agents.png"), 48, teal, group);
    tile(at("drawer/help.png"), 48, purple, headset);
    tile(at("drawer/about.png"), 48, blue, info);
    tile(at("drawer/account.png"), 48, indigo, cloud);

    // Comes after the images because writeText relies on the folder they have created.
    writeText(at("Login.svg"), kLoginSvg);
    writeText(at("Regester.svg"), kRegisterSvg);
    return 0;
}
