/*
 * Shows a title bar with the screen's name above a note centred by equal stretches. The note's
 * text is read again when the language changes, while the name stays as it was given.
 */
#include "ui/shell/placeholderpage.h"

#include "base/texts/s.h"
#include "ui/shell/pagebar.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString& screenName, QWidget* parent)
    : QWidget(parent)
    , m_screenName(screenName)
{
    setObjectName(QStringLiteral("placeholder_") + screenName);
    // Lets the page itself take the focus by Tab or click, as its back button refuses it.
    setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageBar(screenName, this));
    // A screen still to come says so.
    auto* note = m_note = new QLabel(S::notAvailableYet(), this);
    note->setObjectName(QStringLiteral("notAvailableYet"));
    note->setAlignment(Qt::AlignCenter);
    note->setStyleSheet(QStringLiteral("font-size: 20px; color: #616161;"));
    layout->addStretch(1);
    layout->addWidget(note);
    layout->addStretch(1);
}

void PlaceholderPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_note->setText(S::notAvailableYet());
    QWidget::changeEvent(event);
}
