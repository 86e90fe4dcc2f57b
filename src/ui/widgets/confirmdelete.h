#pragma once

#include <QString>

class QWidget;

namespace catalogueui {

// A modal question before a delete: a warning icon with the title, the
// text (rich text), and the buttons "إلغاء" and "حذف" (red). A tap outside
// does not close it. Gives true for "حذف".
bool confirmDelete(QWidget* parent, const QString& title, const QString& text, int width = 420);

} // namespace catalogueui
