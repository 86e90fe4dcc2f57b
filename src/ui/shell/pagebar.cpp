/*
 * Builds a page's title bar from one shared routine, build(), which both constructors run before
 * they fill in a title or an icon. The row holds back button, icon, title, end buttons and a
 * balancing spacer; later calls hide or swap these parts but don't rebuild the row. A click on the
 * arrow goes to the navigator found around the bar, which decides whether the page is left.
 */
#include "ui/shell/pagebar.h"

#include "ui/shell/navigator.h"
#include "ui/widgets/colors.h"
#include "ui/widgets/icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QTransform>

PageBar::PageBar(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    build();
    m_title->setText(title);
}

PageBar::PageBar(const QIcon& icon, QWidget* parent)
    : QWidget(parent)
{
    build();
    m_icon->setPixmap(icon.pixmap(28, 28));
    m_icon->show();
    m_title->setAlignment(Qt::AlignCenter);
}

void PageBar::build()
{
    setObjectName(QStringLiteral("pageBar"));
    pos::fillPrimary(this);

    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("back"));
    m_back->setAutoRaise(true);
    // Tab moves between the page's fields, never onto the way out.
    m_back->setFocusPolicy(Qt::NoFocus);
    // Sets the icon before the button's size hint is read below for the balancing spacer.
    pointBack();
    connect(m_back, &QToolButton::clicked, this, [this] {
        // Looked up at the click, not at construction, when the bar may not be inside a navigator
        // yet; without one the click does nothing.
        if (Navigator* nav = Navigator::of(this))
            nav->maybePop();
    });

    m_icon = new QLabel(this);
    m_icon->hide();

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("pageTitle"));
    QFont f = m_title->font();
    f.setPointSize(16);
    f.setBold(true);
    m_title->setFont(f);

    m_end = new QHBoxLayout;
    // Balances the back arrow while the bar has no buttons of its own, so
    // that a centred title sits in the middle.
    m_balance = new QWidget(this);
    m_balance->setFixedWidth(m_back->sizeHint().width());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(m_back);
    layout->addWidget(m_icon);
    layout->addWidget(m_title, 1);
    layout->addLayout(m_end);
    layout->addWidget(m_balance);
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

void PageBar::addEnd(QWidget* widget)
{
    // The spacer stays hidden from the first end widget on.
    m_balance->hide();
    m_end->addWidget(widget);
}

void PageBar::setTitleWidget(QWidget* widget)
{
    auto* row = static_cast<QHBoxLayout*>(layout());
    // The new widget takes the title's index and stretch of 1. The hidden label stays in the row
    // and still holds the text title() returns.
    row->insertWidget(row->indexOf(m_title), widget, 1);
    m_title->hide();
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
    // A horizontal scale of -1 mirrors the pixmap.
    if (layoutDirection() == Qt::RightToLeft)
        arrow = arrow.transformed(QTransform().scale(-1, 1));
    m_back->setIcon(QIcon(arrow));
    m_back->setIconSize(QSize(28, 28));
}
