/*
 * Shows the image file stored under an id, scaled to the label. refresh() looks the file up and
 * keeps it at full size in m_image, with m_showing telling whether that worked; resizeEvent()
 * scales from this copy, so repeated resizing costs no sharpness.
 */
#include "ui/widgets/imageviewer.h"

#include "platform/imagefolder.h"
#include "ui/widgets/icons.h"

#include <QFileInfo>

ImageViewer::ImageViewer(const QString& imageId, bool showImage, bool hideIfMissing, QWidget* parent)
    : QLabel(parent)
    , m_imageId(imageId)
    , m_showImage(showImage)
    , m_hideIfMissing(hideIfMissing)
{
    setAlignment(Qt::AlignCenter);
    setMinimumSize(48, 48);
    refresh();
}

void ImageViewer::refresh()
{
    // The old state goes first, so that a failed lookup leaves no earlier image for resizeEvent()
    // to bring back.
    m_showing = false;
    m_image = QPixmap();
    const QString file = secure_folder::imageFile(pos::imagespath, m_imageId);
    if (m_showImage && !file.isEmpty() && QFileInfo(file).isFile() && m_image.load(file))
        m_showing = true;
    if (m_showing) {
        setPixmap(m_image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else if (m_hideIfMissing) {
        clear();
    } else {
        setPixmap(icons::pixmap(icons::Glyph::BrokenImage, 48, QColor(0x21, 0x96, 0xF3)));
    }
}

void ImageViewer::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (m_showing)
        setPixmap(m_image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
