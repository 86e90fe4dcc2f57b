/*
 * A warning label that shows or hides itself by the damage flag of SqlDb, read once when it is
 * made and again at each refresh.
 */
#include "ui/widgets/damagedfilenote.h"

#include "base/texts/s.h"
#include "data/sqldb.h"

#include <QEvent>

DamagedFileNote::DamagedFileNote(QWidget* parent)
    : QLabel(S::reportDataFileDamaged(), parent)
{
    setObjectName(QStringLiteral("reportDataFileDamaged"));
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setMargin(6);
    setStyleSheet(QStringLiteral("QLabel { background: #FFEBEE; color: #C62828; font-weight: bold; }"));
    refresh();
}

void DamagedFileNote::refresh()
{
    setVisible(SqlDb::damageSeen());
}

void DamagedFileNote::changeEvent(QEvent* event)
{
    // The text was fixed at construction, so a new language needs it set again.
    if (event->type() == QEvent::LanguageChange)
        setText(S::reportDataFileDamaged());
    QLabel::changeEvent(event);
}
