#pragma once

#include <QString>

class SqlDb;
class QWidget;

namespace catalogueui {

enum class CategoryDeleted {
    Cancelled, // the user said no: nothing changed
    Deleted,   // the category is gone and its products carry no category
    NotFound,  // it was gone already; its products were blanked all the same
    Failed,    // nothing changed
};

// Asks "تأكيد حذف التصنيف" about `name` and, on "حذف", deletes the category
// and blanks it in every product that carries it, then says how it went in
// a bar at the bottom of the window (green 3 s, or red 4 s).
CategoryDeleted confirmAndDeleteCategory(QWidget* parent, SqlDb& db, const QString& name);

} // namespace catalogueui
