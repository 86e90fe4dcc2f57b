#include "ui/products/categorydelete.h"

#include "domain/catalogue/namelists.h"
#include "ui/widgets/confirmdelete.h"
#include "ui/widgets/snackbar.h"

#include <QColor>

namespace catalogueui {

CategoryDeleted confirmAndDeleteCategory(QWidget* parent, SqlDb& db, const QString& name)
{
    const QString question = QStringLiteral("هل أنت متأكد من حذف التصنيف <span style=\"color:#c62828\">\"")
        + name.toHtmlEscaped()
        + QStringLiteral("\"</span>؟<br><br><span style=\"color:#c62828\">تحذير: </span>"
                         "سيتم حذف  هذ التصنيف من جميع المنتجات المرتبطة به  نهائياً ولا يمكن التراجع عن هذا الإجراء.");
    if (!confirmDelete(parent, QStringLiteral("تأكيد حذف التصنيف"), question))
        return CategoryDeleted::Cancelled;
    auto deleted = catalogue::deleteCategory(db, name);
    if (!deleted) {
        snackbar::showError(parent, QStringLiteral("حدث خطأ أثناء حذف التصنيف"));
        return CategoryDeleted::Failed;
    }
    if (deleted.value() < 1) {
        snackbar::show(parent, QStringLiteral("فشل في حذف التصنيف"), QColor(0xc6, 0x28, 0x28), 4000);
        return CategoryDeleted::NotFound;
    }
    snackbar::show(parent, QStringLiteral("تم حذف التصنيف بنجاح"), QColor(0x2e, 0x7d, 0x32), 3000);
    return CategoryDeleted::Deleted;
}

} // namespace catalogueui
