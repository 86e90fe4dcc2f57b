/*
 * Builds the tiles of a hub page and places them below its bar. The constructor assembles picture,
 * label and arrow once, and a left click or an activating key ends in the same stored action. The
 * label stays empty until setLabel() fills it, and the arrow is drawn again when the reading
 * direction changes.
 */
#include "ui/widgets/hubtile.h"

#include "base/assets.h"
#include "ui/widgets/colors.h"
#include "ui/widgets/icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTransform>
#include <QVBoxLayout>

namespace {

// The picture 30 high; the pictures carry their own colours.
QPixmap picture30(const QString& picture)
{
    const QString file = assets::path(picture);
    const QPixmap source(file);
    // A missing or unreadable picture gives a null pixmap, so the tile keeps its shaded square
    // with nothing on it.
    if (file.isEmpty() || source.isNull())
        return QPixmap();
    return source.scaledToHeight(30, Qt::SmoothTransformation);
}

} // namespace

HubTile::HubTile(const QColor& accent, const QString& picture, std::function<void()> action, QWidget* parent)
    : QFrame(parent)
    , m_accent(accent)
    , m_action(std::move(action))
{
    setObjectName(QStringLiteral("hubTile"));
    // Strong focus accepts both Tab and click; the key handler and the :focus frame depend on it.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(100);
    setStyleSheet(QStringLiteral("HubTile { background: white; border: 2px solid %1; border-radius: 12px; }"
                                 "HubTile:focus { border: 3px solid %2; }")
                      .arg(pos::primarycolor().name(), pos::primarycolor().darker(130).name()));

    auto* square = new QLabel(this);
    square->setFixedSize(60, 60);
    square->setAlignment(Qt::AlignCenter);
    QColor shade = accent;
    shade.setAlpha(30);
    // The shade is the accent at alpha 30 of 255, about 12 percent. HexArgb keeps that alpha in
    // the name, where plain name() would drop it and paint the square solid.
    square->setStyleSheet(
        QStringLiteral("background: %1; border: none; border-radius: 10px;").arg(shade.name(QColor::HexArgb)));
    square->setPixmap(picture30(picture));

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("tileLabel"));
    QFont f = m_label->font();
    f.setPointSize(20);
    f.setBold(true);
    m_label->setFont(f);
    m_label->setStyleSheet(QStringLiteral("color: %1;").arg(accent.name()));
    m_label->setWordWrap(true);

    m_arrow = new QLabel(this);
    drawArrow();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(16);
    row->addWidget(square);
    row->addWidget(m_label, 1);
    row->addWidget(m_arrow);
}

void HubTile::setLabel(const QString& label)
{
    m_label->setText(label);
}

QString HubTile::label() const
{
    return m_label->text();
}

void HubTile::mouseReleaseEvent(QMouseEvent* event)
{
    // Acting on release lets the user back out by dragging off the tile before letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_action) {
        m_action();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void HubTile::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && m_action) {
        m_action();
        return;
    }
    QFrame::keyPressEvent(event);
}

void HubTile::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        drawArrow();
    QFrame::changeEvent(event);
}

void HubTile::drawArrow()
{
    // The arrow points the way the line reads.
    QPixmap arrow = icons::pixmap(icons::Glyph::Forward, 28, m_accent);
    // The Forward glyph points right, so a right-to-left layout needs it mirrored; the row's order
    // is turned round by QHBoxLayout itself.
    if (layoutDirection() == Qt::RightToLeft)
        arrow = arrow.transformed(QTransform().scale(-1, 1));
    m_arrow->setPixmap(arrow);
}

void layOutHub(QWidget* page, QWidget* bar, const QList<HubTile*>& tiles)
{
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, Qt::white);
    page->setPalette(pal);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(24, 12, 24, 12);
    // One stretch above the first tile and one after each tile share the spare height: three tiles
    // get four equal stretches.
    column->addStretch(1);
    for (int i = 0; i < tiles.size(); ++i) {
        // This replaces the name hubTile given by the constructor; the frame's style sheet selects
        // by class, so it still applies.
        tiles[i]->setObjectName(QStringLiteral("tile%1").arg(i + 1));
        column->addWidget(tiles[i]);
        column->addStretch(1);
    }
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addLayout(column, 1);
}
