/*
 * Builds a bar whose title, end widgets and arrow direction can change after construction. Pages
 * fill it through setTitle and addEnd, and a change of layout direction redraws the arrow.
 */
#include "ui/settings/pagebar.h"

#include "ui/shared/colors.h"
#include "ui/shared/icons.h"
#include "ui/shell/navigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

PageBar::PageBar(const QIcon& icon, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pageBar"));
    QWidget* ground = pos::primaryBar(this);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(ground);

    m_back = new QToolButton(ground);
    m_back->setObjectName(QStringLiteral("back"));
    m_back->setAutoRaise(true);
    m_back->setIconSize(QSize(26, 26));
    connect(m_back, &QToolButton::clicked, this, [this] {
        // Looked up on the click, so the bar can be made before its page is on a navigator;
        // without one nothing happens.
        if (Navigator* nav = Navigator::of(this))
            nav->maybePop();
    });

    auto* iconLabel = new QLabel(ground);
    iconLabel->setPixmap(icon.pixmap(28, 28));

    m_title = new QLabel(ground);
    m_title->setObjectName(QStringLiteral("pageTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont f = m_title->font();
    f.setPointSize(17);
    f.setBold(true);
    m_title->setFont(f);

    m_end = new QHBoxLayout;
    auto* layout = new QHBoxLayout(ground);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(m_back);
    // This stretch and its equal after the title centre icon and title in the space left between
    // the back button and the end widgets, so the title shifts as addEnd fills the bar.
    layout->addStretch(1);
    layout->addWidget(iconLabel);
    layout->addWidget(m_title);
    layout->addStretch(1);
    layout->addLayout(m_end);
    // Comes last because it needs m_back.
    pointBackArrow();
}

void PageBar::setTitle(const QString& title)
{
    m_title->setText(title);
}

void PageBar::addEnd(QWidget* widget)
{
    m_end->addWidget(widget);
}

void PageBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        pointBackArrow();
    QWidget::changeEvent(event);
}

void PageBar::pointBackArrow()
{
    // The arrow points to the start edge: to the right in a right-to-left
    // layout.
    QPixmap arrow = icons::pixmap(icons::Glyph::Back, 26, QColor(0x0D47A1));
    if (isRightToLeft())
        arrow = arrow.transformed(QTransform().scale(-1, 1));
    m_back->setIcon(arrow);
}
