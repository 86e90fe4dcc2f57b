#pragma once

#include <QString>

// Files the program ships beside itself (fonts, images, sounds), named by
// their asset name such as "assets/ht.ttf".
namespace assets {

// The full path of an asset: first beside the running program, then in the
// build tree the program was built in (development and tests). The empty
// text when neither place holds it.
QString path(const QString& name);

} // namespace assets
