#include "ui/shell/placeholderpage.h"

#include "ui/shared/pagebar.h"

#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString& screenName, QWidget* parent)
    : QWidget(parent)
    , m_screenName(screenName)
{
    setObjectName(QStringLiteral("placeholder_") + screenName);
    setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageBar(screenName, this));
    layout->addStretch(1);
}
