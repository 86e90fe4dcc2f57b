/*
 * Builds a coloured bar with a back button, a centred title and a place for a picture, laid out in
 * one row. The button looks up the Navigator when it is clicked, so the bar needs no link to its
 * page. The arrow is a drawn picture that does not mirror itself, so pointBackArrow runs at
 * construction and again after each change of layout direction.
 */
#include "ui/cashbox/titlebar.h"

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

namespace {

// The title's style sheet repeats this colour as #0d47a1; change both together.
const QColor darkBlue(0x0d, 0x47, 0xa1);

} // namespace

TitleBar::TitleBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("titleBar"));
    // Without this the palette's Window colour would not be painted behind the children.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pos::primarycolor());
    setPalette(pal);

    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("back"));
    m_back->setAutoRaise(true);
    m_back->setFocusPolicy(Qt::NoFocus);
    m_back->setIconSize(QSize(26, 26));
    connect(m_back, &QToolButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::of(this))
            nav->maybePop();
    });
    pointBackArrow();

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont f = m_title->font();
    f.setPointSize(18);
    f.setBold(true);
    m_title->setFont(f);
    m_title->setStyleSheet(QStringLiteral("color: #0d47a1;"));

    m_action = new QLabel(this);
    // The fixed size keeps its place in the row even while no picture is set.
    m_action->setFixedSize(40, 40);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(m_back);
    row->addWidget(m_title, 1);
    row->addWidget(m_action);
}

void TitleBar::setTitle(const QString& title)
{
    m_title->setText(title);
}

QString TitleBar::title() const
{
    return m_title->text();
}

void TitleBar::setAction(const QString& assetName)
{
    const QString file = assets::path(assetName);
    // An empty path leaves the present picture alone. Others are fitted without distortion: 80 x
    // 40 becomes 40 x 20.
    if (!file.isEmpty())
        m_action->setPixmap(QPixmap(file).scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TitleBar::pointBackArrow()
{
    // The arrow points to the start edge: to the right in a right-to-left
    // layout.
    QPixmap arrow = icons::pixmap(icons::Glyph::Back, 26, darkBlue);
    if (isRightToLeft())
        arrow = arrow.transformed(QTransform().scale(-1, 1));
    m_back->setIcon(arrow);
}

void TitleBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        pointBackArrow();
    QWidget::changeEvent(event);
}
