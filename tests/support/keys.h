#pragma once

#include <QString>

class QWidget;

namespace support {

// Types a text key by key into `widget`, Arabic letters included (the test
// library's helpers know only the Latin keyboard).
void typeText(QWidget* widget, const QString& text);

} // namespace support
