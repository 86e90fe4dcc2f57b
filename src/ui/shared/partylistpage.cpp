/*
 * Rereads the rows before sizing the columns; the first show skips the reread because m_shownOnce
 * is still false.
 */
#include "ui/shared/partylistpage.h"

#include <QEvent>

void PartyListPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void PartyListPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_readsAgainOnShow && m_shownOnce)
        reload();
    m_shownOnce = true;
    sizeColumns();
}
