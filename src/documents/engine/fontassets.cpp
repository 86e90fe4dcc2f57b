/*
 * Registers the bundled font files with Qt and builds fonts from them. ensure() stores the family
 * name Qt reports for a file, and qfont() looks that name up by the style's font.
 */
#include "documents/engine/fontassets.h"

#include "base/assets.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>

namespace doc::fontassets {

namespace {

QHash<Font, QString>& families()
{
    static QHash<Font, QString> registered;
    return registered;
}

} // namespace

QString assetName(Font font)
{
    switch (font) {
    case Font::Default:
        return QStringLiteral("assets/fonts/sans.ttf");
    case Font::Mono:
        return QStringLiteral("assets/fonts/mono.ttf");
    case Font::Ht:
        return QStringLiteral("assets/ht.ttf");
    case Font::Arila:
        return QStringLiteral("assets/fonts/arila.ttf");
    }
    return {};
}

Status ensure(Font font)
{
    if (families().contains(font))
        return {};
    const QString name = assetName(font);
    const QString path = assets::path(name);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return Failure::technical(QStringLiteral("font asset %1 not found").arg(name));
    const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
    // A negative id means Qt rejected the data; it ends in the same failure as an empty family
    // list.
    const QStringList found = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (found.isEmpty())
        return Failure::technical(QStringLiteral("font asset %1 is not a font").arg(name));
    // Stored only on success, so a failed font is tried again at the next call.
    families().insert(font, found.first());
    return {};
}

QFont qfont(const TextStyle& style, double size)
{
    QFont f(families().value(style.font));
    f.setPointSizeF(size);
    f.setBold(style.bold);
    // Without hinting, advances grow in proportion to the size, which placeFigure() relies on when
    // it scales a figure.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

} // namespace doc::fontassets
