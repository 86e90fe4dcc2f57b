/*
 * Keeps one image as optional base64 text and draws it in a square box. Mouse input is caught by
 * an event filter on the box: a left press starts a one-shot timer, and either the timer runs out
 * and clears the picture, or the release stops it and queues the file dialog. m_pressHandled
 * carries that outcome from the timer to the release. What the user does emits changed();
 * setImage() alone does not, so stored values can be loaded silently.
 */
#include "ui/settings/imagepickerbox.h"

#include "domain/settings/settingsform.h"
#include "ui/widgets/filepicker.h"
#include "ui/widgets/icons.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kBox = 80;
constexpr int kLongPressMs = 600;

} // namespace

ImagePickerBox::ImagePickerBox(const QString& label, QWidget* parent)
    : QWidget(parent)
{
    m_label = new QLabel(label, this);
    m_box = new QLabel(this);
    m_box->setObjectName(QStringLiteral("imageBox"));
    m_box->setFixedSize(kBox, kBox);
    m_box->setAlignment(Qt::AlignCenter);
    m_box->setCursor(Qt::PointingHandCursor);
    m_box->setStyleSheet(QStringLiteral("#imageBox { border: 1px dashed #90A4AE; border-radius: 8px; background: #FAFAFA; }"));
    m_box->installEventFilter(this);

    m_longPress = new QTimer(this);
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(kLongPressMs);
    connect(m_longPress, &QTimer::timeout, this, [this] {
        // Tells the release that still follows not to open the file dialog for this press.
        m_pressHandled = true;
        setImage(std::nullopt);
        Q_EMIT changed();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label, 0, Qt::AlignHCenter);
    layout->addWidget(m_box, 0, Qt::AlignHCenter);
    showImage();
}

void ImagePickerBox::setImage(const std::optional<QString>& base64)
{
    m_image = base64;
    showImage();
}

void ImagePickerBox::setLabel(const QString& label)
{
    m_label->setText(label);
}

void ImagePickerBox::showImage()
{
    QPixmap picture;
    if (m_image && !m_image->isEmpty())
        picture.loadFromData(QByteArray::fromBase64(m_image->toLatin1()));
    // No image, an empty text and bytes that are no readable picture all end here with the add
    // sign. In the last case m_image keeps its text, so image() still returns it.
    if (picture.isNull()) {
        m_box->setPixmap(icons::pixmap(icons::Glyph::Add, 36, QColor(0x78909C)));
        return;
    }
    // Scaled to cover the box, the overflow cut off evenly.
    const QPixmap covered = picture.scaled(kBox, kBox, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // A 200 by 100 picture is scaled to 160 by 80 and copied from x = 40, which cuts 40 pixels off
    // each side.
    m_box->setPixmap(covered.copy((covered.width() - kBox) / 2, (covered.height() - kBox) / 2, kBox, kBox));
}

void ImagePickerBox::pickImage()
{
    const QString path =
        filepicker::openFile(this, m_label->text(), QString(), QStringLiteral("Images (*.jpg *.jpeg *.png *.gif)"));
    // Without a text the old picture stays and changed() is not sent.
    if (const auto text = settings::convertImageToString(path)) {
        setImage(text);
        Q_EMIT changed();
    }
}

bool ImagePickerBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // Cleared at each press; otherwise one long press would block every later click.
            m_pressHandled = false;
            m_longPress->start();
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_longPress->stop();
            // The file dialog opens once this press has been handled.
            if (!m_pressHandled)
                QTimer::singleShot(0, this, &ImagePickerBox::pickImage);
        }
        return true;
    case QEvent::ContextMenu:
        // Stops a left press still being timed, which would clear the image a second time.
        // changed() is sent even if the box was already empty.
        m_longPress->stop();
        setImage(std::nullopt);
        Q_EMIT changed();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
