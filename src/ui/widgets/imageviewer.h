#pragma once

#include <QLabel>

// The stored image of one product, or a blue sign that there is none (or
// nothing at all with hideIfMissing). The file is looked up at each refresh.
class ImageViewer : public QLabel {
    Q_OBJECT
public:
    ImageViewer(const QString& imageId, bool showImage, bool hideIfMissing = false, QWidget* parent = nullptr);

    // Looks the file up again (after the product form saved an image).
    void refresh();
    bool showsImage() const { return m_showing; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_imageId;
    bool m_showImage;
    bool m_hideIfMissing;
    bool m_showing = false;
    QPixmap m_image;
};
