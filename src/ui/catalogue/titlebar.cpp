/*
 * Builds a coloured bar of three parts in a row: back button, stretching title and a fixed-size
 * end label. A tap on the button emits a signal and then asks the enclosing navigator, if there is
 * one, to pop. The arrow is drawn once at construction and again whenever the layout direction
 * changes.
 */
#include "ui/catalogue/titlebar.h"

#include "base/assets.h"
#include "ui/shared/colors.h"
#include "ui/shared/icons.h"
#include "ui/shell/navigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QTransform>

TitleBar::TitleBar(const QString& title, const QString& image, int imageSize, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("titleBar"));
    // A plain child widget does not paint its palette's window colour unless auto-fill is on, so
    // the colour set below depends on this.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pos::primarycolor());
    setPalette(pal);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("back"));
    // Without focus, a tap on the arrow leaves the keyboard focus where it was.
    m_back->setFocusPolicy(Qt::NoFocus);
    m_back->setAutoRaise(true);
    m_back->setIconSize(QSize(26, 26));
    // Listeners of backTapped() run before the navigator is asked, so they still find the screen
    // in place. Outside a navigator the signal is all that happens.
    connect(m_back, &QToolButton::clicked, this, [this] {
        Q_EMIT backTapped();
        if (Navigator* nav = Navigator::of(this))
            nav->maybePop();
    });
    pointBackArrow();

    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont font = m_title->font();
    font.setPointSize(18);
    font.setBold(true);
    m_title->setFont(font);

    // The picture, or a space as wide, keeps the title in the middle.
    auto* end = new QLabel(this);
    end->setObjectName(QStringLiteral("titleImage"));
    const QString file = image.isEmpty() ? QString() : assets::path(image);
    if (!file.isEmpty())
        end->setPixmap(QPixmap(file).scaled(imageSize, imageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The size follows the requested name, not the loaded file: an image whose path comes back
    // empty still takes imageSize, and no image takes 32 x 32.
    end->setFixedSize(image.isEmpty() ? QSize(32, 32) : QSize(imageSize, imageSize));

    row->addWidget(m_back);
    row->addWidget(m_title, 1);
    row->addWidget(end);
}

void TitleBar::setTitle(const QString& title)
{
    m_title->setText(title);
}

void TitleBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        pointBackArrow();
    QWidget::changeEvent(event);
}

void TitleBar::pointBackArrow()
{
    // The arrow points to the start edge: to the right in a right-to-left
    // layout.
    QPixmap arrow = icons::pixmap(icons::Glyph::Back, 26, QColor(0x0d, 0x47, 0xa1));
    // The mirroring starts from a fresh pixmap on each call, so repeated direction changes cannot
    // flip the arrow the wrong way.
    if (isRightToLeft())
        arrow = arrow.transformed(QTransform().scale(-1, 1));
    m_back->setIcon(arrow);
}
