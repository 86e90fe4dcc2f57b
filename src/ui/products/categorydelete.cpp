/*
 * Asks for confirmation, deletes a category by name and tells the user the outcome in a snackbar,
 * returning that same outcome to the caller.
 */
#include "ui/products/categorydelete.h"

#include "base/texts/s.h"
#include "domain/catalogue/namelists.h"
#include "ui/widgets/confirmdelete.h"
#include "ui/widgets/snackbar.h"

#include <QColor>

namespace catalogueui {

CategoryDeleted confirmAndDeleteCategory(QWidget* parent, SqlDb& db, const QString& name)
{
    // Escaped so that a name containing markup characters shows as written if the question is
    // rendered as rich text.
    const QString question = S::products_deleteCategoryQuestion().arg(name.toHtmlEscaped());
    if (!confirmDelete(parent, S::products_confirmDeleteCategory(), question))
        return CategoryDeleted::Cancelled;
    auto deleted = catalogue::deleteCategory(db, name);
    if (!deleted) {
        snackbar::showError(parent, S::products_deleteCategoryError());
        return CategoryDeleted::Failed;
    }
    // The deletion can succeed and still report less than 1, which is told apart from a failed
    // query as NotFound.
    if (deleted.value() < 1) {
        snackbar::show(parent, S::products_deleteCategoryFailed(), QColor(0xc6, 0x28, 0x28), 4000);
        return CategoryDeleted::NotFound;
    }
    snackbar::show(parent, S::products_categoryDeleted(), QColor(0x2e, 0x7d, 0x32), 3000);
    return CategoryDeleted::Deleted;
}

} // namespace catalogueui
