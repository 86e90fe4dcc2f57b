/*
 * Keeps scaled product pictures in one cache shared by all callers: of() looks there first and
 * calls read() only on a miss.
 */
#include "ui/products/productthumbnails.h"

#include "platform/imagefolder.h"
#include "ui/widgets/icons.h"

#include <QCache>
#include <QFileInfo>
#include <QImageReader>

namespace productthumbnails {
namespace {

// Enough for a few screens of cards.
constexpr int keptPictures = 300;

// The size is part of the key, so one product can be kept at several sizes.
struct Key {
    qint64 id;
    int size;
    bool operator==(const Key& other) const { return id == other.id && size == other.size; }
};

size_t qHash(const Key& key, size_t seed = 0)
{
    return ::qHash(key.id, seed) ^ ::qHash(key.size, seed);
}

QCache<Key, QPixmap>& cache()
{
    static QCache<Key, QPixmap> kept(keptPictures);
    return kept;
}

QPixmap read(qint64 productId, int size)
{
    const QString file = secure_folder::imageFile(pos::imagespath, QString::number(productId));
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        QImageReader reader(file);
        const QSize full = reader.size();
        // Large pictures are decoded at the size drawn.
        if (full.isValid())
            reader.setScaledSize(full.scaled(size, size, Qt::KeepAspectRatio));
        const QImage image = reader.read();
        if (!image.isNull())
            return QPixmap::fromImage(image);
    }
    return icons::pixmap(icons::Glyph::BrokenImage, qMin(48, size), QColor(0x21, 0x96, 0xF3));
}

} // namespace

QPixmap of(qint64 productId, int size)
{
    const Key key{productId, size};
    if (QPixmap* kept = cache().object(key))
        return *kept;
    const QPixmap picture = read(productId, size);
    // The cache owns the pointer and may delete it at any later insert, so callers get a QPixmap
    // by value, which shares its pixels cheaply.
    cache().insert(key, new QPixmap(picture));
    return picture;
}

void clear()
{
    cache().clear();
}

} // namespace productthumbnails
