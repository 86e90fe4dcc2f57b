/*
 * Builds a side's hub from a list of tile specs and runs a tile's action once its permission test
 * passes. Texts are kept as functions, not strings, so retranslate can ask for them again after a
 * language change. It pairs m_specs with m_tiles by index, which is why setTiles may run only
 * once: a second call would replace the specs but append to the tiles.
 */
#include "ui/parties/partyhub.h"

#include "ui/shell/home.h"
#include "ui/shell/pagebar.h"
#include "ui/widgets/hubtile.h"

#include <QEvent>

PartyHub::PartyHub(const char* name, QString (*title)(), QWidget* parent)
    : QWidget(parent)
    , m_title(title)
{
    setObjectName(QString::fromLatin1(name));
    m_bar = new PageBar(QString(), this);
    m_bar->setTitleAlignment(Qt::AlignCenter);
}

void PartyHub::setTiles(QList<PartyHubTile> tiles)
{
    m_specs = std::move(tiles);
    for (const PartyHubTile& spec : m_specs) {
        // The action holds its own copies of the spec's fields, but `right` is a pointer read at
        // each tap: the flag must outlive the hub, and a changed right counts at once.
        m_tiles.append(new HubTile(spec.accent, QString::fromLatin1(spec.picture),
                                   [this, right = spec.right, guard = spec.guard, open = spec.open] {
                                       if (!right || Home::permitted(this, *right, guard))
                                           open();
                                   },
                                   this));
    }
    layOutHub(this, m_bar, m_tiles);
    retranslate();
}

HubTile* PartyHub::tile(int number) const
{
    // Numbers start at 1; one outside the tiles, such as 0, gives null.
    return m_tiles.value(number - 1);
}

void PartyHub::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void PartyHub::retranslate()
{
    m_bar->setTitle(m_title());
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setLabel(m_specs[i].label());
}
