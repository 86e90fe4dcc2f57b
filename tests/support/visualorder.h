#pragma once

#include <QFont>
#include <QString>

// How a text is seen: its characters in the order they stand on one laid-out
// line from left to right, as the text engine of screens and documents
// places them. A left-to-right value kept whole reads as itself in it.
namespace support {

QString visualOrder(const QString& text, const QFont& font, Qt::LayoutDirection direction);

} // namespace support
