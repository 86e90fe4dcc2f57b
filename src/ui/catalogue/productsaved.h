#pragma once

#include <QByteArray>

#include <optional>

class QWidget;

namespace productsaved {

// Whether a product saved without a picture loses the file of an earlier
// one (the edit form) or never had one (the add form).
enum class PictureGone { Keep, Delete };

// After a product's rows are committed: writes the picture held as the
// product's image file (or deletes the file), tells the other screens, and
// shows "تم حفظ المنتج بنجاح", with the reason when the picture could not
// be written; the product stays saved either way.
void report(QWidget* context, qint64 productId, const std::optional<QByteArray>& picture, PictureGone gone);

} // namespace productsaved
