/*
 * Lets the user choose, see and drop a product's picture, whose bytes live in the ProductFormState
 * handed in by the owning form. A press on the box runs pick(), which reads a file into the state;
 * the delete button runs drop(), which empties it. Both end in showState(), which draws the box
 * and the delete button from the state alone, so code that changes the image elsewhere has to call
 * showState() itself. Only a reference to the state is held, so the state must outlive the widget.
 */
#include "ui/catalogue/imagesection.h"

#include "base/texts/s.h"
#include "platform/productpicture.h"
#include "ui/catalogue/productformstate.h"
#include "ui/widgets/filepicker.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString pickWithDialog(QWidget* parent)
{
    return filepicker::openFile(parent, S::catalogue_productPicture(), QString(),
                                QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
}

// One picker serves all sections. It is built on the first call and returned by reference, which
// is what lets setFilePicker() replace it in place.
ImageSection::FilePicker& filePicker()
{
    static ImageSection::FilePicker picker = &pickWithDialog;
    return picker;
}

// The empty box: the upload sign above its text.
QPixmap emptyFace()
{
    QPixmap face(140, 140);
    face.fill(Qt::transparent);
    QPainter p(&face);
    // The 60 wide sign at x 40 leaves 40 on its right, so it sits in the middle of the 140; it
    // ends at y 80, above the text that starts at 88.
    p.drawPixmap(40, 20, icons::pixmap(icons::Glyph::Upload, 60, QColor(0x19, 0x76, 0xd2)));
    p.setPen(QColor(0x45, 0x5a, 0x64));
    p.drawText(QRect(0, 88, 140, 40), Qt::AlignCenter | Qt::TextWordWrap, S::catalogue_pressToUpload());
    return face;
}

} // namespace

ImageSection::ImageSection(ProductFormState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("imageSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_heading = new QLabel(S::catalogue_productPicture(), this);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    column->addWidget(m_heading);

    auto* row = new QHBoxLayout;
    m_box = new QToolButton(this);
    m_box->setObjectName(QStringLiteral("imageBox"));
    m_box->setStyleSheet(QStringLiteral("QToolButton { border: 2px dashed #90a4ae; border-radius: 10px;"
                                        " background: #fafafa; }"));
    connect(m_box, &QToolButton::clicked, this, &ImageSection::pick);
    m_delete = new QToolButton(this);
    m_delete->setObjectName(QStringLiteral("deleteImage"));
    m_delete->setToolTip(S::catalogue_deletePicture());
    m_delete->setIcon(icons::pixmap(icons::Glyph::DeleteForever, 26, Qt::white));
    m_delete->setIconSize(QSize(26, 26));
    m_delete->setStyleSheet(QStringLiteral("QToolButton { background: #c62828; border-radius: 6px; padding: 4px; }"));
    connect(m_delete, &QToolButton::clicked, this, &ImageSection::drop);
    row->addWidget(m_box);
    row->addWidget(m_delete, 0, Qt::AlignTop);
    row->addStretch(1);
    column->addLayout(row);
    showState();
}

void ImageSection::setFilePicker(FilePicker picker)
{
    // An empty function puts the dialog back, so the stored picker can always be called; calling
    // an empty std::function in pick() would throw.
    filePicker() = picker ? std::move(picker) : FilePicker(&pickWithDialog);
}

void ImageSection::pick()
{
    const QString file = filePicker()(this);
    if (file.isEmpty())
        return;
    auto bytes = productpicture::readPicture(file);
    if (!bytes) {
        snackbar::showError(this, bytes.failure().userText());
        return;
    }
    // Reached only after a successful read, so a file that cannot be read leaves the earlier
    // picture in the form.
    m_state.image = bytes.value();
    showState();
}

void ImageSection::drop()
{
    m_state.image.reset();
    showState();
}

void ImageSection::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ImageSection::retranslate()
{
    m_heading->setText(S::catalogue_productPicture());
    m_delete->setToolTip(S::catalogue_deletePicture());
    // The upload text is painted into the icon, so it changes language only when the face is drawn
    // again.
    showState();
}

void ImageSection::showState()
{
    // Stays null when the held bytes are not an image Qt can decode. The broken image sign is
    // shown then, and the delete button stays, because both go by whether bytes are held.
    QPixmap picture;
    if (m_state.image)
        picture.loadFromData(*m_state.image);
    const bool held = m_state.image.has_value();
    const QSize box = held ? QSize(250, 250) : QSize(150, 150);
    m_box->setFixedSize(box);
    // The icon is 8 smaller than the box, which leaves room for the dashed border: 242 in a box of
    // 250, and 142 in one of 150, enough for the 140 wide empty face.
    m_box->setIconSize(box - QSize(8, 8));
    if (held)
        m_box->setIcon(picture.isNull() ? icons::pixmap(icons::Glyph::BrokenImage, 120, QColor(0x21, 0x96, 0xF3))
                                        : picture.scaled(box - QSize(8, 8), Qt::IgnoreAspectRatio,
                                                         Qt::SmoothTransformation));
    else
        m_box->setIcon(emptyFace());
    m_delete->setVisible(held);
}
