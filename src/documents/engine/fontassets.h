#pragma once

#include "base/result.h"
#include "documents/engine/document.h"

#include <QFont>

// The font files of the documents. Each is read and registered with Qt at
// its first use and kept for the rest of the run; every rendering checks
// again that the fonts it needs are there, so a missing asset fails the
// document instead of printing it in some other font.
namespace doc::fontassets {

// The asset name of a font, as "assets/ht.ttf".
QString assetName(Font font);

// Makes sure the font is registered; a failure names the missing asset.
Status ensure(Font font);

// The font of a text style, sized for a device of 72 dots per inch so that
// one pixel of the layout is one point. `ensure` must have succeeded.
QFont qfont(const TextStyle& style, double size);

} // namespace doc::fontassets
