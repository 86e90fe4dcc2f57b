#pragma once

#include <QPixmap>

// The pictures of products in the product lists, read from the image files
// only when a row or card is drawn, and kept for the next drawing (a
// product without a picture is remembered too). A list being opened drops
// what was kept, so that a picture changed in the product form shows.
namespace productthumbnails {

// The picture of a product scaled into `size` x `size`, or the blue sign of
// no picture when it has none.
QPixmap of(qint64 productId, int size);

void clear();

} // namespace productthumbnails
