#include "documents/engine/layoutengine.h"

#include "documents/engine/code39.h"
#include "documents/engine/fontassets.h"
#include "documents/engine/wordfit.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <optional>

namespace doc::engine {

namespace {

double& printerDpi()
{
    static double dpi = 300.0;
    return dpi;
}

// A paint device of 72 dots per inch: text laid out for it measures in
// points, whatever device it is painted on afterwards.
class PointDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmWidth:
        case PdmHeight:
            return 100000;
        case PdmWidthMM:
        case PdmHeightMM:
            return int(100000 * 25.4 / 72);
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }
};

QPaintDevice* pointDevice()
{
    static PointDevice device;
    return &device;
}

double factor(HAlign a)
{
    switch (a) {
    case HAlign::Left:
        return 0.0;
    case HAlign::Center:
        return 0.5;
    case HAlign::Right:
        return 1.0;
    }
    return 0.0;
}

double factor(VAlign a)
{
    switch (a) {
    case VAlign::Top:
        return 0.0;
    case VAlign::Center:
        return 0.5;
    case VAlign::Bottom:
        return 1.0;
    }
    return 0.0;
}

void require(const Status& s)
{
    s.value();
}

} // namespace

// The shaping of one text in one style at unbounded width: lines break
// at the text's own line breaks only. Shaping is most of the cost of a
// document, and report cells repeat (dates, zeros, names), so a rendering
// shapes each distinct text once and lays it out again only where it does
// not fit its width.
struct Shaped {
    std::shared_ptr<QTextLayout> layout;
    std::vector<double> advances; // of each line
    double widest = 0.0;
    double height = 0.0;
};

struct ShapeKey {
    QString text;
    Font font;
    double size;
    bool bold;
    Direction direction;
    double lineHeight;
    bool operator==(const ShapeKey&) const = default;
};

size_t qHash(const ShapeKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, int(k.font), k.size, k.bold, int(k.direction), k.lineHeight);
}

struct FontKey {
    Font font;
    double size;
    bool bold;
    bool operator==(const FontKey&) const = default;
};

size_t qHash(const FontKey& k, size_t seed = 0)
{
    return qHashMulti(seed, int(k.font), k.size, k.bold);
}

// The glyphs of the figure characters in one font and size, as a layout
// of each alone sets them: a figure set from them has the layout's glyphs,
// advances and line height without shaping it.
struct FigureGlyphs {
    QRawFont font;
    double ascent = 0.0;
    double height = 0.0;
    bool usable = false;
    // Index and advance of each figure character, by its code; an advance
    // below 0 for a character the font sets otherwise.
    std::array<std::pair<quint32, double>, 128> glyphs;
    FigureGlyphs() { glyphs.fill({0u, -1.0}); }
};

struct ScaledFontKey {
    FontKey font;
    double pixelSize;
    bool operator==(const ScaledFontKey&) const = default;
};

size_t qHash(const ScaledFontKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.font, k.pixelSize);
}

// A text measured at a width: its lines, or its figure, and its size.
struct Measured {
    std::shared_ptr<QTextLayout> layout;
    std::shared_ptr<const std::vector<QList<QGlyphRun>>> lineRuns;
    std::optional<Figure> figure;
    std::vector<double> lineAdvances;
    QSizeF size;
};

// All that decides how a text measures: the painting options (colour,
// alignment) do not.
struct MeasureKey {
    QString text;
    Font font;
    double size;
    bool bold;
    Direction direction;
    bool shrinkToFit;
    double fitHeight;
    double lineHeight;
    double width;
    bool operator==(const MeasureKey&) const = default;
};

size_t qHash(const MeasureKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, int(k.font), k.size, k.bold, int(k.direction), k.shrinkToFit, k.fitHeight,
                      k.lineHeight, k.width);
}

struct ShapeCache {
    QHash<ShapeKey, Shaped> shaped;
    // The hashes of the texts shaped once and not kept: a text is kept
    // when it comes again.
    QSet<size_t> seen;
    QHash<MeasureKey, Measured> measured;
    QHash<FontKey, QFont> fonts;
    QHash<FontKey, FigureGlyphs> figures;
    QHash<ScaledFontKey, QRawFont> scaledFonts;
};

namespace {

ShapeCache*& activeCache()
{
    static ShapeCache* cache = nullptr;
    return cache;
}

// The font of a style resolved for the point device once: a layout given
// it finds its font engines already chosen.
QFont fontFor(const TextStyle& style, double size)
{
    ShapeCache* cache = activeCache();
    if (!cache)
        return QFont(fontassets::qfont(style, size), pointDevice());
    const FontKey key{style.font, size, style.bold};
    auto it = cache->fonts.constFind(key);
    if (it == cache->fonts.constEnd())
        it = cache->fonts.insert(key, QFont(fontassets::qfont(style, size), pointDevice()));
    return *it;
}

std::shared_ptr<QTextLayout> newLayout(const Text& t, double size)
{
    QString s = t.text;
    s.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_shared<QTextLayout>(s, fontFor(t.style, size));
    QTextOption option;
    option.setTextDirection(t.style.direction == Direction::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    return layout;
}

// Lays a text out in lines no wider than `width` into `out`; returns the
// widest line.
double breakLines(Laid& out, const Text& t, double size, double width)
{
    auto layout = newLayout(t, size);
    out.lineAdvances.clear();
    double y = 0.0;
    double widest = 0.0;
    const double slot = t.style.lineHeight * size;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(std::max(width, 1.0));
        const double height = slot > 0.0 ? slot : line.height();
        line.setPosition(QPointF(0.0, y + (height - line.height()) / 2.0));
        y += height;
        const double advance = std::min(line.horizontalAdvance(), std::max(width, line.naturalTextWidth()));
        out.lineAdvances.push_back(advance);
        widest = std::max(widest, advance);
    }
    layout->endLayout();
    out.layout = std::move(layout);
    out.figure.reset();
    out.size = QSizeF(std::min(widest, width), y);
    return widest;
}

constexpr double unbounded = 1e6;
constexpr qsizetype maxShaped = 20000;
constexpr qsizetype maxSeen = 200000;

// With `keep` the text is kept at once: it is measured again soon (a
// table's column widths first, its cells then).
const Shaped& shape(const Text& t, double size, Shaped& scratch, bool keep)
{
    ShapeCache* cache = activeCache();
    const ShapeKey key{t.text, t.style.font, size, t.style.bold, t.style.direction, t.style.lineHeight};
    if (cache) {
        if (auto it = cache->shaped.constFind(key); it != cache->shaped.constEnd())
            return *it;
    }
    Laid laid;
    Shaped s;
    s.widest = breakLines(laid, t, size, unbounded);
    s.layout = std::move(laid.layout);
    s.advances = std::move(laid.lineAdvances);
    s.height = laid.size.height();
    if (!cache) {
        scratch = std::move(s);
        return scratch;
    }
    // A text shaped for the first time is only noted: most texts of a long
    // report (a description with its invoice number) come once, and keeping
    // their layouts would hold the memory of thousands of them. The ones
    // that repeat (dates, names, captions) are kept when they come again.
    // A long document keeps the texts of its last pages: the ones that
    // repeat come back soon, and the laid out cells hold their own.
    const size_t hash = qHash(key);
    if (!keep && !cache->seen.contains(hash)) {
        if (cache->seen.size() >= maxSeen)
            cache->seen.clear();
        cache->seen.insert(hash);
        scratch = std::move(s);
        return scratch;
    }
    if (cache->shaped.size() >= maxShaped)
        cache->shaped.clear();
    return *cache->shaped.insert(key, std::move(s));
}

// Whether the unbroken lines of a text stand within `width` with room for
// the ink of their last glyph, so that breaking them at that width would
// give the same lines.
bool fitsUnbroken(double widest, double width, double size)
{
    return widest + 0.25 * size <= width;
}

// Figures: digits, with separators between them in a right-to-left text
// (where a sign or blank at an end would move to the other side), any of
// ".,:/-+#% " in a left-to-right one. Their glyphs follow one another as the
// characters do, without joining or reordering.
bool isFigure(const QString& text, Direction direction)
{
    if (text.isEmpty() || text.size() > 64)
        return false;
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (direction == Direction::RightToLeft) {
        if (!digit(text.front()) || !digit(text.back()))
            return false;
        for (QChar c : text) {
            if (!digit(c) && c != QLatin1Char('.') && c != QLatin1Char(',') && c != QLatin1Char(':')
                && c != QLatin1Char('/') && c != QLatin1Char('-'))
                return false;
        }
        return true;
    }
    for (QChar c : text) {
        if (!digit(c) && !QStringView(u".,:/-+#% ").contains(c))
            return false;
    }
    return true;
}

FigureGlyphs readFigureGlyphs(const TextStyle& style, double size)
{
    FigureGlyphs g;
    const QFont font = fontFor(style, size);
    // The font and line of the digits decide; a separator set otherwise
    // (another font, another line) leaves the texts holding it to layouts.
    for (QChar c : QStringView(u"0123456789.,:/-+#% ")) {
        QTextLayout one(QString(c), font);
        one.beginLayout();
        QTextLine line = one.createLine();
        line.setLineWidth(unbounded);
        one.endLayout();
        const QList<QGlyphRun> runs = one.glyphRuns();
        const bool single = runs.size() == 1 && runs.front().glyphIndexes().size() == 1;
        const bool digit = c.isDigit();
        if (!single) {
            if (digit)
                return g;
            continue;
        }
        const QGlyphRun& run = runs.front();
        if (c == QLatin1Char('0')) {
            g.font = run.rawFont();
            g.ascent = line.ascent();
            g.height = line.height();
        } else if (!(run.rawFont() == g.font) || line.ascent() != g.ascent || line.height() != g.height) {
            if (digit)
                return g;
            continue;
        }
        g.glyphs[c.unicode()] = {run.glyphIndexes().front(), line.horizontalAdvance()};
    }
    g.usable = true;
    return g;
}

const FigureGlyphs* figureGlyphs(const TextStyle& style, double size)
{
    ShapeCache* cache = activeCache();
    if (!cache)
        return nullptr;
    const FontKey key{style.font, size, style.bold};
    auto it = cache->figures.constFind(key);
    if (it == cache->figures.constEnd())
        it = cache->figures.insert(key, readFigureGlyphs(style, size));
    return it->usable ? &*it : nullptr;
}

// The glyphs and pen positions of a figure; none when it is no figure or
// its font sets some of its characters otherwise.
struct FigureRun {
    const FigureGlyphs* glyphs = nullptr;
    QVarLengthArray<quint32, 12> indexes;
    QVarLengthArray<double, 12> x;
    double advance = 0.0;
};

std::optional<FigureRun> figureRun(const Text& t, double size)
{
    if (!isFigure(t.text, t.style.direction))
        return std::nullopt;
    FigureRun run;
    run.glyphs = figureGlyphs(t.style, size);
    if (!run.glyphs)
        return std::nullopt;
    run.indexes.reserve(t.text.size());
    run.x.reserve(t.text.size());
    for (QChar c : t.text) {
        // isFigure() let through characters below 128 only.
        const auto& [index, advance] = run.glyphs->glyphs[c.unicode()];
        if (advance < 0.0)
            return std::nullopt;
        run.indexes.append(index);
        run.x.append(run.advance);
        run.advance += advance;
    }
    return run;
}

// The font of a figure's glyphs at another pixel size, made once a size:
// a font made at a size is a font engine of its own, costly to make and to
// paint from. Figures of many widths keep only the most recent sizes.
constexpr qsizetype maxScaledFonts = 256;

QRawFont scaledFont(const TextStyle& style, double size, const QRawFont& font, double pixelSize)
{
    ShapeCache* cache = activeCache();
    if (!cache) {
        QRawFont scaled = font;
        scaled.setPixelSize(pixelSize);
        return scaled;
    }
    const ScaledFontKey key{{style.font, size, style.bold}, pixelSize};
    auto it = cache->scaledFonts.constFind(key);
    if (it == cache->scaledFonts.constEnd()) {
        if (cache->scaledFonts.size() >= maxScaledFonts)
            cache->scaledFonts.clear();
        QRawFont scaled = font;
        scaled.setPixelSize(pixelSize);
        it = cache->scaledFonts.insert(key, scaled);
    }
    return *it;
}

// Sets the figure at `scale` times the size its glyphs were read at: an
// unhinted font scales its advances in proportion, its line from the
// font's own metrics at that size.
void placeFigure(Laid& out, const TextStyle& style, double size, FigureRun run, double scale, double width)
{
    Figure& figure = out.figure.emplace();
    figure.font = run.glyphs->font;
    figure.ascent = run.glyphs->ascent;
    double height = run.glyphs->height;
    if (scale != 1.0) {
        figure.font = scaledFont(style, size, figure.font, figure.font.pixelSize() * scale);
        figure.ascent = figure.font.ascent();
        for (double& x : run.x)
            x *= scale;
        run.advance *= scale;
        height = figure.font.ascent() + figure.font.descent();
    }
    if (style.lineHeight > 0.0) {
        const double slot = style.lineHeight * size * scale;
        figure.ascent += (slot - height) / 2.0;
        height = slot;
    }
    figure.indexes = std::move(run.indexes);
    figure.x = std::move(run.x);
    out.layout.reset();
    out.lineAdvances = {run.advance};
    out.size = QSizeF(std::min(run.advance, width), height);
}

// Sets a figure from its glyphs when it stands within `width`; false for
// any other text, which is laid out.
bool setFigure(Laid& out, const Text& t, double size, double width)
{
    auto run = figureRun(t, size);
    if (!run || (width < unbounded && !fitsUnbroken(run->advance, width, size)))
        return false;
    placeFigure(out, t.style, size, std::move(*run), 1.0, width);
    return true;
}

// A figure made smaller to fit `width` on its one line, as a laid out text
// would be; false for any other text.
bool shrinkFigure(Laid& out, const Text& t, double width)
{
    if (t.style.fitHeight > 0.0)
        return false;
    auto run = figureRun(t, t.style.size);
    if (!run)
        return false;
    double scale = 1.0;
    if (!fitsUnbroken(run->advance, width, t.style.size) && run->advance > 0.0)
        scale = std::min(1.0, width / run->advance * 0.999);
    placeFigure(out, t.style, t.style.size, std::move(*run), scale, width);
    return true;
}

// Lays a text out in lines no wider than `width` that keep its words whole
// (wordfit.h): a text with a word too long for the width is set smaller
// until the word fits. Returns the widest line.
double breakWordsWhole(Laid& out, const Text& t, double size, double width)
{
    double widest = breakLines(out, t, size, width);
    if (keepsWordsWhole(*out.layout))
        return widest;
    Shaped scratch;
    const Shaped& word = shape(Text{longestWord(t.text), t.style}, size, scratch, false);
    double fitted = wordFitSize(size, word.widest, width);
    // The longest word counts its letters; a shorter one may be wider.
    for (int tries = 0; tries < 8; ++tries) {
        widest = breakLines(out, t, fitted, width);
        if (keepsWordsWhole(*out.layout) || fitted <= 1.0)
            break;
        fitted = std::max(1.0, fitted * 0.92);
    }
    return widest;
}

// Lays a text out in lines no wider than `width`; returns the widest line.
double layoutLines(Laid& out, const Text& t, double size, double width, bool keep = false)
{
    if (setFigure(out, t, size, width))
        return out.lineAdvances.front();
    out.figure.reset();
    Shaped scratch;
    const Shaped& s = shape(t, size, scratch, keep);
    if (width >= unbounded || fitsUnbroken(s.widest, width, size)) {
        out.layout = s.layout;
        out.lineAdvances = s.advances;
        out.size = QSizeF(std::min(s.widest, width), s.height);
        return s.widest;
    }
    return breakWordsWhole(out, t, size, width);
}

void measureTextAnew(Laid& out, const Text& t, double maxWidth)
{
    double size = t.style.size;
    if (t.style.shrinkToFit && shrinkFigure(out, t, maxWidth))
        return;
    if (t.style.shrinkToFit && !t.text.isEmpty()) {
        // The text at its own size when it fits the room as it is.
        double natural = layoutLines(out, t, size, unbounded, true);
        const bool lowEnough = t.style.fitHeight <= 0.0 || out.size.height() <= t.style.fitHeight;
        if (lowEnough && fitsUnbroken(natural, maxWidth, size)) {
            layoutLines(out, t, size, maxWidth, true);
            return;
        }
        // The widest line at the full size decides the reduction, the line
        // height too when the room is that low.
        if (natural > maxWidth && natural > 0.0)
            size = size * maxWidth / natural * 0.999;
        if (t.style.fitHeight > 0.0) {
            layoutLines(out, t, size, unbounded, true);
            if (out.size.height() > t.style.fitHeight)
                size = size * t.style.fitHeight / out.size.height() * 0.999;
        }
        // Fonts come in whole sizes: one rounded up may still be too big,
        // and the next size down fits.
        // The line breaker counts the ink of the last glyph too, which may
        // reach past its advance: the text fits when it keeps its lines at
        // the width given.
        for (int tries = 0; tries < 4 && size > 1.0; ++tries) {
            natural = layoutLines(out, t, size, unbounded, true);
            const int lines = out.figure ? 1 : out.layout->lineCount();
            const bool high = t.style.fitHeight > 0.0 && out.size.height() > t.style.fitHeight;
            if (natural <= maxWidth && !high) {
                breakLines(out, t, size, maxWidth);
                if (out.layout->lineCount() == lines)
                    break;
            }
            size = std::max(1.0, std::ceil(size) - 1.0);
        }
    }
    layoutLines(out, t, size, maxWidth);
}

// A text on one line at its own size, cut at its end with "…" so that it
// stands within `maxWidth`: the font's measure of the cut first, then the
// shaped line, cut shorter while it is still wider.
void measureElided(Laid& out, const Text& t, double maxWidth)
{
    Text line = t;
    line.text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.style.elide = false;
    line.style.shrinkToFit = false;
    const double size = t.style.size;
    double natural = layoutLines(out, line, size, unbounded);
    if (natural > maxWidth) {
        const QFontMetricsF metrics(fontFor(t.style, size), pointDevice());
        double room = maxWidth;
        for (int tries = 0; tries < 8 && natural > maxWidth && room > 0.0; ++tries) {
            line.text = metrics.elidedText(t.text, Qt::ElideRight, room);
            natural = layoutLines(out, line, size, unbounded);
            room -= std::max(natural - maxWidth, size / 4.0);
        }
    }
    out.size.setWidth(std::min(natural, maxWidth));
}

constexpr qsizetype maxMeasured = 20000;

// A text made smaller to fit takes several layouts, and a report repeats
// such cells (dates in a narrow column) at the same width: each distinct
// one is measured once a document. Other texts take their shaping from
// the document's shapes, and a figure is set from its glyphs at once.
void measureText(Laid& out, const Text& t, double maxWidth)
{
    require(fontassets::ensure(t.style.font));
    if (t.style.elide) {
        measureElided(out, t, maxWidth);
        return;
    }
    ShapeCache* cache = activeCache();
    if (!t.style.shrinkToFit || !cache) {
        measureTextAnew(out, t, maxWidth);
        return;
    }
    if (shrinkFigure(out, t, maxWidth))
        return;
    const TextStyle& s = t.style;
    const MeasureKey key{t.text, s.font, s.size, s.bold, s.direction, s.shrinkToFit, s.fitHeight, s.lineHeight, maxWidth};
    if (auto it = cache->measured.constFind(key); it != cache->measured.constEnd()) {
        out.layout = it->layout;
        out.lineRuns = it->lineRuns;
        out.figure = it->figure;
        out.lineAdvances = it->lineAdvances;
        out.size = it->size;
        return;
    }
    measureTextAnew(out, t, maxWidth);
    if (out.layout) {
        auto runs = std::make_shared<std::vector<QList<QGlyphRun>>>();
        for (int i = 0; i < out.layout->lineCount(); ++i) {
            QList<QGlyphRun> line = out.layout->lineAt(i).glyphRuns();
            // Held in lists of their own, a run gives its glyphs without
            // copying them out of the layout at every cell.
            for (QGlyphRun& run : line) {
                run.setGlyphIndexes(run.glyphIndexes());
                run.setPositions(run.positions());
            }
            runs->push_back(std::move(line));
        }
        out.lineRuns = std::move(runs);
    }
    if (cache->measured.size() >= maxMeasured)
        cache->measured.clear();
    cache->measured.insert(key, Measured{out.layout, out.lineRuns, out.figure, out.lineAdvances, out.size});
}

} // namespace

QGlyphRun Figure::glyphRun() const
{
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(QList<quint32>(indexes.cbegin(), indexes.cend()));
    QList<QPointF> positions;
    positions.reserve(x.size());
    for (double at : x)
        positions.append(QPointF(at, ascent));
    run.setPositions(positions);
    return run;
}

PrinterDots::PrinterDots(double dpi) : m_previous(printerDpi())
{
    printerDpi() = dpi > 0.0 ? dpi : m_previous;
}

PrinterDots::~PrinterDots()
{
    printerDpi() = m_previous;
}

RenderScope::RenderScope()
    : m_cache(activeCache() ? nullptr : new ShapeCache)
{
    if (m_cache)
        activeCache() = m_cache;
}

RenderScope::~RenderScope()
{
    if (m_cache) {
        activeCache() = nullptr;
        delete m_cache;
    }
}

namespace {

void measureColumn(Laid& out, const Column& c, double maxWidth)
{
    std::vector<std::shared_ptr<Laid>> laid;
    double widest = 0.0;
    for (const Node& child : c.children) {
        laid.push_back(measure(child, maxWidth));
        widest = std::max(widest, laid.back()->size.width());
    }
    const double width = c.fitContent ? widest : maxWidth;
    double y = 0.0;
    for (const auto& l : laid) {
        const double x = (width - l->size.width()) * factor(c.align);
        out.children.push_back({QPointF(x, y), l, l->size.width()});
        y += l->size.height();
    }
    out.size = QSizeF(width, y);
}

void measureRow(Laid& out, const Row& r, double maxWidth)
{
    const double flexTotal = std::accumulate(r.children.begin(), r.children.end(), 0.0,
        [](double sum, const Node& n) { return sum + n.flex; });
    std::vector<std::shared_ptr<Laid>> laid(r.children.size());
    double used = 0.0;
    for (size_t i = 0; i < r.children.size(); ++i) {
        if (r.children[i].flex > 0.0)
            continue;
        laid[i] = measure(r.children[i], std::max(0.0, maxWidth - used));
        used += laid[i]->size.width();
    }
    const double free = std::max(0.0, maxWidth - used);
    std::vector<double> widths(r.children.size());
    for (size_t i = 0; i < r.children.size(); ++i) {
        if (r.children[i].flex > 0.0) {
            widths[i] = free * r.children[i].flex / flexTotal;
            laid[i] = measure(r.children[i], widths[i]);
        } else {
            widths[i] = laid[i]->size.width();
        }
    }

    const double room = flexTotal > 0.0 ? 0.0 : free;
    const double n = double(r.children.size());
    double x = 0.0;
    double between = 0.0;
    switch (r.spread) {
    case Spread::Start:
        break;
    case Spread::Center:
        x = room / 2.0;
        break;
    case Spread::End:
        x = room;
        break;
    case Spread::SpaceBetween:
        between = n > 1 ? room / (n - 1) : 0.0;
        x = n > 1 ? 0.0 : room / 2.0;
        break;
    case Spread::SpaceAround:
        between = n > 0 ? room / n : 0.0;
        x = between / 2.0;
        break;
    case Spread::SpaceEvenly:
        between = room / (n + 1);
        x = between;
        break;
    }

    double height = 0.0;
    for (const auto& l : laid)
        height = std::max(height, l->size.height());
    for (size_t i = 0; i < laid.size(); ++i) {
        const double y = (height - laid[i]->size.height()) * factor(r.align);
        out.children.push_back({QPointF(x, y), laid[i], widths[i]});
        x += widths[i] + between;
    }
    out.size = QSizeF(maxWidth, height);
}

void measureBox(Laid& out, const Box& b, double maxWidth)
{
    const double outerWidth = b.width ? std::min(*b.width, maxWidth) : maxWidth;
    const double innerMax = std::max(0.0, outerWidth - b.padding.left() - b.padding.right());
    QSizeF inner;
    if (!b.child.empty()) {
        auto laid = measure(b.child.front(), innerMax);
        inner = laid->size;
        out.children.push_back({QPointF(), laid, laid->size.width()});
    }
    const double w = b.width ? outerWidth : inner.width() + b.padding.left() + b.padding.right();
    const double h = b.height ? *b.height : inner.height() + b.padding.top() + b.padding.bottom();
    out.size = QSizeF(w, h);
}

void measureImage(Laid& out, const Image& img)
{
    QImage decoded;
    if (!decoded.loadFromData(img.bytes) || decoded.width() <= 0 || decoded.height() <= 0)
        throw FailureError(Failure::technical(QStringLiteral("image data is not a readable image")));
    const double w = decoded.width();
    const double h = decoded.height();
    switch (img.fit) {
    case ImageFit::Width:
        out.size = QSizeF(img.size, img.size * h / w);
        break;
    case ImageFit::Height:
        out.size = QSizeF(img.size * w / h, img.size);
        break;
    case ImageFit::NaturalUpTo:
        out.size = w > img.size ? QSizeF(img.size, img.size * h / w) : QSizeF(w, h);
        break;
    }
    out.image = decoded;
}

void measureBarcode(Laid& out, const Barcode& b)
{
    double barsHeight = b.height;
    double h = b.height;
    if (b.digitsSize) {
        require(fontassets::ensure(Font::Mono));
        TextStyle style;
        style.font = Font::Mono;
        Laid digits;
        breakLines(digits, Text{b.data, style}, *b.digitsSize, 1e6);
        out.layout = digits.layout;
        out.lineAdvances = digits.lineAdvances;
        if (b.digitsInside)
            barsHeight = std::max(1.0, b.height - digits.size.height());
        else
            h += digits.size.height();
    }
    // The symbol's elements, one unit a narrow one and two a wide one, as
    // bars; drawn on the printer's dots when painted.
    const std::vector<bool> elements = code39::elements(b.data).value();
    double x = 0.0;
    for (size_t i = 0; i < elements.size(); ++i) {
        const double w = elements[i] ? 2.0 : 1.0;
        if (i % 2 == 0)
            out.bars.emplace_back(x, 0.0, w, barsHeight);
        x += w;
    }
    out.size = QSizeF(b.width, h);
}

double intrinsicWidth(const Node& node);

// The unbroken width of each column of a content-sized table.
std::vector<double> naturalWidths(const Table& t)
{
    std::vector<double> natural(t.widths.size(), 0.0);
    std::shared_ptr<const TableRow> made;
    for (size_t r = 0; r < rowCount(t); ++r) {
        const TableRow& tr = rowAt(t, r, made);
        if (natural.size() < tr.cells.size())
            natural.resize(tr.cells.size(), 0.0);
        for (size_t c = 0; c < tr.cells.size(); ++c)
            natural[c] = std::max(natural[c], intrinsicWidth(tr.cells[c]));
    }
    return natural;
}

std::vector<double> contentWidths(const Table& t, double maxWidth)
{
    std::vector<double> widths = naturalWidths(t);
    const auto flexOf = [&](size_t c) { return c < t.widths.size() ? std::max(t.widths[c], 0.0) : 0.0; };
    double flexTotal = 0.0;
    double fixed = 0.0;
    for (size_t c = 0; c < widths.size(); ++c) {
        flexTotal += flexOf(c);
        if (flexOf(c) <= 0.0)
            fixed += widths[c];
    }
    if (flexTotal <= 0.0) {
        for (double& w : widths)
            w = fixed > 0.0 ? w * maxWidth / fixed : maxWidth / double(widths.size());
        return widths;
    }
    const double scale = fixed > maxWidth ? maxWidth / fixed : 1.0;
    const double free = std::max(0.0, maxWidth - fixed * scale);
    for (size_t c = 0; c < widths.size(); ++c)
        widths[c] = flexOf(c) > 0.0 ? free * flexOf(c) / flexTotal : widths[c] * scale;
    return widths;
}

double intrinsicWidth(const Node& node)
{
    return std::visit([&](const auto& c) -> double {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, Text>) {
            if (c.text.isEmpty())
                return 0.0;
            require(fontassets::ensure(c.style.font));
            Laid scratch;
            return layoutLines(scratch, c, c.style.size, 1e6, true);
        } else if constexpr (std::is_same_v<T, Column>) {
            double widest = 0.0;
            for (const Node& child : c.children)
                widest = std::max(widest, intrinsicWidth(child));
            return widest;
        } else if constexpr (std::is_same_v<T, Row>) {
            double sum = 0.0;
            for (const Node& child : c.children)
                sum += intrinsicWidth(child);
            return sum;
        } else if constexpr (std::is_same_v<T, Box>) {
            if (c.width)
                return *c.width;
            const double inner = c.child.empty() ? 0.0 : intrinsicWidth(c.child.front());
            return inner + c.padding.left() + c.padding.right();
        } else if constexpr (std::is_same_v<T, Gap>) {
            return c.width;
        } else if constexpr (std::is_same_v<T, Image>) {
            Laid scratch;
            measureImage(scratch, c);
            return scratch.size.width();
        } else if constexpr (std::is_same_v<T, Barcode>) {
            return c.width;
        } else if constexpr (std::is_same_v<T, Table>) {
            if (c.sizing == ColumnSizing::Shares)
                return 0.0;
            const std::vector<double> natural = naturalWidths(c);
            return std::accumulate(natural.begin(), natural.end(), 0.0);
        } else {
            return 0.0;
        }
    }, node.content);
}

void measureColumns(Laid& out, const Table& t, double maxWidth)
{
    std::vector<double> widths;
    if (t.sizing == ColumnSizing::Content) {
        widths = contentWidths(t, maxWidth);
    } else {
        const double total = std::accumulate(t.widths.begin(), t.widths.end(), 0.0);
        for (double w : t.widths)
            widths.push_back(total > 0.0 ? maxWidth * w / total : 0.0);
    }
    double x = 0.0;
    for (double cw : widths) {
        out.columnX.push_back(x);
        out.columnW.push_back(cw);
        x += cw;
    }
    out.size = QSizeF(maxWidth, 0.0);
}

void measureTable(Laid& out, const Table& t, double maxWidth)
{
    measureColumns(out, t, maxWidth);
    double y = 0.0;
    out.rows.reserve(rowCount(t));
    for (size_t r = 0; r < rowCount(t); ++r) {
        out.rows.push_back(measureTableRow(out, r));
        y += out.rows.back().height;
    }
    out.size = QSizeF(maxWidth, y);
}

void paintText(QPainter& painter, const Laid& laid, const TextStyle& style, const QRectF& rect)
{
    painter.setPen(style.color);
    if (laid.figure) {
        const double dx = (rect.width() - laid.lineAdvances.front()) * factor(style.align);
        painter.drawGlyphRun(QPointF(rect.left() + dx, rect.top()), laid.figure->glyphRun());
        return;
    }
    const QTextLayout& layout = *laid.layout;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const double advance = laid.lineAdvances[size_t(i)];
        const double dx = (rect.width() - advance) * factor(style.align);
        line.draw(&painter, QPointF(rect.left() + dx, rect.top()));
    }
}

void paintChildren(QPainter& painter, const Laid& laid, const QRectF& rect)
{
    for (const Placed& p : laid.children)
        paint(painter, *p.laid, QRectF(rect.topLeft() + p.pos, QSizeF(p.allocatedWidth, p.laid->size.height())));
}

void paintBox(QPainter& painter, const Laid& laid, const Box& b, const QRectF& rect)
{
    if (b.background)
        painter.fillRect(rect, *b.background);
    if (!laid.children.empty()) {
        const Laid& child = *laid.children.front().laid;
        const QRectF inner = rect.adjusted(b.padding.left(), b.padding.top(), -b.padding.right(), -b.padding.bottom());
        const double x = inner.left() + (inner.width() - child.size.width()) * factor(b.halign);
        const double y = inner.top() + (inner.height() - child.size.height()) * factor(b.valign);
        paint(painter, child, QRectF(QPointF(x, y), child.size));
    }
    if (b.border > 0.0) {
        QPen pen(b.borderColor, b.border);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
    }
}

// The elements of a measured symbol again, from its bars in units.
std::vector<bool> barcodeElements(const std::vector<QRectF>& bars)
{
    std::vector<bool> out;
    for (size_t i = 0; i < bars.size(); ++i) {
        if (i > 0)
            out.push_back(bars[i].left() - bars[i - 1].right() > 1.5);
        out.push_back(bars[i].width() > 1.5);
    }
    return out;
}

// The symbol centred in the box's width, its first bar on a dot of the
// page's grid: the painter draws in points from the page's corner.
void paintBarcode(QPainter& painter, const Laid& laid, const QRectF& rect)
{
    const double dpi = printerDpi();
    const double dot = 72.0 / dpi;
    const std::vector<bool> elements = barcodeElements(laid.bars);
    const double barsHeight = laid.bars.empty() ? 0.0 : laid.bars.front().height();
    const double width = laid.size.width();
    const code39::Fit fit = code39::fit(elements, int(std::floor(width / dot + 1e-6)));
    const double toPoints = 72.0 / painter.device()->logicalDpiX();
    const double pageLeft = painter.transform().map(QPointF(rect.left(), 0.0)).x() * toPoints;
    const double first = pageLeft + (width - fit.whole() * dot) / 2.0 + fit.quiet * dot;
    const double start = rect.left() + std::round(first / dot) * dot - pageLeft;
    for (const QRectF& bar : code39::bars(elements, fit, dpi, barsHeight))
        painter.fillRect(bar.translated(start, rect.top()), Qt::black);
    if (laid.layout) {
        TextStyle style;
        style.font = Font::Mono;
        style.align = HAlign::Center;
        paintText(painter, laid, style, QRectF(rect.left(), rect.top() + barsHeight, rect.width(), rect.height() - barsHeight));
    }
}

} // namespace

std::shared_ptr<Laid> measure(const Node& node, double maxWidth)
{
    auto out = std::make_shared<Laid>();
    out->node = &node;
    std::visit([&](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, Text>)
            measureText(*out, c, maxWidth);
        else if constexpr (std::is_same_v<T, Column>)
            measureColumn(*out, c, maxWidth);
        else if constexpr (std::is_same_v<T, Row>)
            measureRow(*out, c, maxWidth);
        else if constexpr (std::is_same_v<T, Box>)
            measureBox(*out, c, maxWidth);
        else if constexpr (std::is_same_v<T, Gap>)
            out->size = QSizeF(c.width, c.height);
        else if constexpr (std::is_same_v<T, Rule>)
            out->size = QSizeF(maxWidth, c.spaceAbove + c.thickness + c.spaceBelow);
        else if constexpr (std::is_same_v<T, Image>)
            measureImage(*out, c);
        else if constexpr (std::is_same_v<T, Barcode>)
            measureBarcode(*out, c);
        else if constexpr (std::is_same_v<T, Table>)
            measureTable(*out, c, maxWidth);
        else
            out->size = QSizeF(0.0, 0.0);
    }, node.content);
    return out;
}

void paint(QPainter& painter, const Laid& laid, const QRectF& rect)
{
    std::visit([&](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, Text>) {
            paintText(painter, laid, c.style, rect);
        } else if constexpr (std::is_same_v<T, Column> || std::is_same_v<T, Row>) {
            paintChildren(painter, laid, rect);
        } else if constexpr (std::is_same_v<T, Box>) {
            paintBox(painter, laid, c, rect);
        } else if constexpr (std::is_same_v<T, Rule>) {
            const double y = rect.top() + c.spaceAbove + c.thickness / 2.0;
            painter.setPen(QPen(c.color, c.thickness));
            painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
        } else if constexpr (std::is_same_v<T, Image>) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(rect.topLeft(), laid.size), laid.image);
        } else if constexpr (std::is_same_v<T, Barcode>) {
            paintBarcode(painter, laid, rect);
        } else if constexpr (std::is_same_v<T, Table>) {
            paintTableRows(painter, laid, rect.left(), rect.top(), 0, int(laid.rows.size()));
        }
    }, laid.node->content);
}

std::shared_ptr<Laid> measureTableColumns(const Node& node, double maxWidth)
{
    auto out = std::make_shared<Laid>();
    out->node = &node;
    measureColumns(*out, std::get<Table>(node.content), maxWidth);
    return out;
}

LaidRow measureTableRow(const Laid& table, size_t r)
{
    LaidRow row;
    const TableRow& tr = rowAt(std::get<Table>(table.node->content), r, row.made);
    row.cells.reserve(tr.cells.size());
    for (size_t c = 0; c < tr.cells.size() && c < table.columnW.size(); ++c) {
        auto laid = measure(tr.cells[c], table.columnW[c]);
        row.height = std::max(row.height, laid->size.height());
        row.cells.push_back(std::move(laid));
    }
    return row;
}

namespace {

// The cells of a long table painted together: the grounds as one set of
// rectangles a colour, the texts as one run of glyphs a font and colour,
// the frames as one set of rectangles, each painted as the cells were,
// grounds below texts below frames. A PDF page then holds a few objects
// and state changes in place of several a cell.
class CellBatch {
public:
    void addFill(const QRectF& rect, const QColor& color)
    {
        for (auto& [c, rects] : m_fills) {
            if (c == color) {
                rects.push_back(rect);
                return;
            }
        }
        m_fills.push_back({color, {rect}});
    }

    void addRun(const QGlyphRun& run, const QPointF& origin, const QColor& color)
    {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        if (indexes.isEmpty())
            return;
        Glyphs& g = glyphsOf(run.rawFont(), color);
        g.indexes.append(indexes);
        for (const QPointF& p : positions)
            g.positions.append(p + origin);
    }

    void addFigure(const Figure& figure, const QPointF& origin, const QColor& color)
    {
        if (figure.indexes.isEmpty())
            return;
        Glyphs& g = glyphsOf(figure.font, color);
        for (quint32 index : figure.indexes)
            g.indexes.append(index);
        const double y = origin.y() + figure.ascent;
        for (double x : figure.x)
            g.positions.append(QPointF(origin.x() + x, y));
    }

    void addFrame(const QRectF& rect) { m_frames.push_back(rect); }

    bool empty() const { return m_fills.empty() && m_glyphs.empty() && m_frames.empty(); }

    void paint(QPainter& painter, const QPen& framePen)
    {
        if (!m_fills.empty()) {
            painter.setPen(Qt::NoPen);
            for (const auto& [color, rects] : m_fills) {
                painter.setBrush(color);
                painter.drawRects(rects.data(), int(rects.size()));
            }
            painter.setBrush(Qt::NoBrush);
        }
        for (const Glyphs& g : m_glyphs) {
            QGlyphRun run;
            run.setRawFont(g.font);
            run.setGlyphIndexes(g.indexes);
            run.setPositions(g.positions);
            painter.setPen(g.color);
            painter.drawGlyphRun(QPointF(), run);
        }
        if (!m_frames.empty()) {
            painter.setPen(framePen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRects(m_frames.data(), int(m_frames.size()));
        }
        m_fills.clear();
        m_glyphs.clear();
        m_frames.clear();
    }

private:
    struct Glyphs {
        QRawFont font;
        QColor color;
        QList<quint32> indexes;
        QList<QPointF> positions;
    };

    Glyphs& glyphsOf(const QRawFont& font, const QColor& color)
    {
        for (Glyphs& g : m_glyphs) {
            if (g.color == color && g.font == font)
                return g;
        }
        m_glyphs.push_back({font, color, {}, {}});
        return m_glyphs.back();
    }

    std::vector<std::pair<QColor, std::vector<QRectF>>> m_fills;
    std::vector<Glyphs> m_glyphs;
    std::vector<QRectF> m_frames;
};

// Adds the glyphs of a measured text to the batch, placed as paintText
// places them in `rect`.
void batchText(CellBatch& batch, const Laid& laid, const TextStyle& style, const QRectF& rect)
{
    if (laid.figure) {
        const double dx = (rect.width() - laid.lineAdvances.front()) * factor(style.align);
        batch.addFigure(*laid.figure, QPointF(rect.left() + dx, rect.top()), style.color);
        return;
    }
    const QTextLayout& layout = *laid.layout;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const double dx = (rect.width() - laid.lineAdvances[size_t(i)]) * factor(style.align);
        const QPointF origin(rect.left() + dx, rect.top());
        const QList<QGlyphRun> runs = laid.lineRuns ? (*laid.lineRuns)[size_t(i)] : line.glyphRuns();
        for (const QGlyphRun& run : runs)
            batch.addRun(run, origin, style.color);
    }
}

// A cell that is a text, or a box without frame around a text or nothing:
// its ground and text go into the batch. Any other cell is painted alone.
bool batchCell(CellBatch& batch, const Laid& cell, const QRectF& rect)
{
    if (const auto* t = std::get_if<Text>(&cell.node->content)) {
        batchText(batch, cell, t->style, rect);
        return true;
    }
    const auto* b = std::get_if<Box>(&cell.node->content);
    if (!b || b->border > 0.0)
        return false;
    const Laid* child = cell.children.empty() ? nullptr : cell.children.front().laid.get();
    const Text* text = child ? std::get_if<Text>(&child->node->content) : nullptr;
    if (child && !text)
        return false;
    if (b->background)
        batch.addFill(rect, *b->background);
    if (text) {
        const QRectF inner = rect.adjusted(b->padding.left(), b->padding.top(), -b->padding.right(), -b->padding.bottom());
        const double x = inner.left() + (inner.width() - child->size.width()) * factor(b->halign);
        const double y = inner.top() + (inner.height() - child->size.height()) * factor(b->valign);
        batchText(batch, *child, text->style, QRectF(QPointF(x, y), child->size));
    }
    return true;
}

bool batchable(const LaidRow& row)
{
    for (const auto& cell : row.cells) {
        if (const auto* b = std::get_if<Box>(&cell->node->content)) {
            if (b->border > 0.0)
                return false;
            if (!cell->children.empty() && !std::holds_alternative<Text>(cell->children.front().laid->node->content))
                return false;
        } else if (!std::holds_alternative<Text>(cell->node->content)) {
            return false;
        }
    }
    return true;
}

} // namespace

double paintRows(QPainter& painter, const Laid& table, const LaidRow* rows, size_t count, double left, double top)
{
    const auto& t = std::get<Table>(table.node->content);
    const QPen framePen(t.borderColor, t.border);
    double y = top;
    std::vector<QRectF> frames;
    CellBatch batch;
    for (size_t r = 0; r < count; ++r) {
        const LaidRow& row = rows[r];
        frames.clear();
        for (size_t c = 0; c < row.cells.size(); ++c)
            frames.emplace_back(left + table.columnX[c], y, table.columnW[c], row.height);
        if (batchable(row)) {
            for (size_t c = 0; c < row.cells.size(); ++c)
                batchCell(batch, *row.cells[c], frames[c]);
            if (t.border > 0.0)
                for (const QRectF& f : frames)
                    batch.addFrame(f);
            y += row.height;
            continue;
        }
        if (!batch.empty())
            batch.paint(painter, framePen);
        for (size_t c = 0; c < row.cells.size(); ++c)
            paint(painter, *row.cells[c], frames[c]);
        if (t.border > 0.0 && !frames.empty()) {
            painter.setPen(framePen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRects(frames.data(), int(frames.size()));
        }
        y += row.height;
    }
    if (!batch.empty())
        batch.paint(painter, framePen);
    return y;
}

double paintTableRows(QPainter& painter, const Laid& table, double left, double top, int begin, int end)
{
    if (end <= begin)
        return top;
    return paintRows(painter, table, table.rows.data() + begin, size_t(end - begin), left, top);
}

} // namespace doc::engine
