/*
 * Runs the shared life of a list page around the view and model a derived page sets up. The
 * derived constructor sets m_view, then passes its empty face to listFaces; after each read it
 * calls showFace to pick the face. Events lead back to the derived retranslate, reload and
 * sizeColumns.
 */
#include "ui/parties/partylistpage.h"

#include "ui/shell/pagebar.h"

#include <QEvent>
#include <QStackedWidget>
#include <QTableView>

PartyListPage::PartyListPage(const char* objectName, bool readsAgainOnShow, QWidget* parent)
    : QWidget(parent)
    , m_readsAgainOnShow(readsAgainOnShow)
{
    setObjectName(QString::fromLatin1(objectName));
    m_bar = new PageBar(QString(), this);
    m_bar->setTitleAlignment(Qt::AlignCenter);
}

bool PartyListPage::showsEmpty() const
{
    return m_faces && m_faces->currentIndex() == 1;
}

QWidget* PartyListPage::listFaces(QWidget* empty)
{
    if (!empty)
        return m_view;
    m_faces = new QStackedWidget(this);
    // The order matters: showFace and showsEmpty take 0 as the list and 1 as the empty face.
    m_faces->addWidget(m_view);
    m_faces->addWidget(empty);
    return m_faces;
}

void PartyListPage::showFace()
{
    if (m_faces)
        m_faces->setCurrentIndex(m_view->model()->rowCount() == 0 ? 1 : 0);
}

void PartyListPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

bool PartyListPage::eventFilter(QObject* watched, QEvent* event)
{
    if (m_view && watched == m_view->viewport() && event->type() == QEvent::Resize)
        sizeColumns();
    // The resize is passed on, so the viewport still handles it itself.
    return QWidget::eventFilter(watched, event);
}

void PartyListPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first show does not read; a page fills its list beforehand, as its constructor can.
    if (m_readsAgainOnShow && m_shownOnce)
        reload();
    m_shownOnce = true;
    sizeColumns();
}
