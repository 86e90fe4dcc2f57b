/*
 * Lays out a back button, a title and a gap as wide as the button, and passes clicks on the button
 * to the navigator. The arrow is drawn again when the layout direction changes, so that it follows
 * a switch between right-to-left and left-to-right languages.
 */
#include "ui/shared/pagebar.h"

#include "ui/shared/colors.h"
#include "ui/shared/icons.h"
#include "ui/shell/navigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QTransform>

PageBar::PageBar(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pageBar"));
    pos::fillPrimary(this);

    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("back"));
    m_back->setAutoRaise(true);
    pointBack();
    connect(m_back, &QToolButton::clicked, this, [this] {
        // Looked up at each click, so the bar may be given its navigator after it was built;
        // without one the click does nothing.
        if (Navigator* nav = Navigator::of(this))
            nav->maybePop();
    });

    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("pageTitle"));
    QFont f = m_title->font();
    f.setPointSize(16);
    f.setBold(true);
    m_title->setFont(f);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_back);
    layout->addWidget(m_title, 1);
    // Balances the back arrow, so that a centred title sits in the middle.
    layout->addSpacing(m_back->sizeHint().width());
}

void PageBar::setTitle(const QString& title)
{
    m_title->setText(title);
}

QString PageBar::title() const
{
    return m_title->text();
}

void PageBar::setTitleAlignment(Qt::Alignment alignment)
{
    m_title->setAlignment(alignment);
}

void PageBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        pointBack();
    QWidget::changeEvent(event);
}

void PageBar::pointBack()
{
    // The arrow points to the edge where lines start.
    QPixmap arrow = icons::pixmap(icons::Glyph::Back, 28, QColor(0x26, 0x32, 0x38));
    // The fresh pixmap is mirrored, not the icon already set, so repeated direction changes cannot
    // flip it twice.
    if (layoutDirection() == Qt::RightToLeft)
        arrow = arrow.transformed(QTransform().scale(-1, 1));
    m_back->setIcon(QIcon(arrow));
    m_back->setIconSize(QSize(28, 28));
}
