#include "ui/shell/placeholderpage.h"

#include "ui/shared/colors.h"
#include "ui/shell/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString& screenName, QWidget* parent)
    : QWidget(parent)
    , m_screenName(screenName)
{
    setObjectName(QStringLiteral("placeholder_") + screenName);
    setFocusPolicy(Qt::StrongFocus);

    QWidget* bar = pos::primaryBar(this);

    auto* back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("back"));
    back->setArrowType(layoutDirection() == Qt::RightToLeft ? Qt::RightArrow : Qt::LeftArrow);
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, [this] {
        if (Navigator* nav = Navigator::of(this))
            nav->maybePop();
    });

    auto* title = new QLabel(screenName, bar);
    QFont f = title->font();
    f.setPointSize(16);
    f.setBold(true);
    title->setFont(f);

    auto* barLayout = new QHBoxLayout(bar);
    barLayout->addWidget(back);
    barLayout->addWidget(title, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addStretch(1);
}
