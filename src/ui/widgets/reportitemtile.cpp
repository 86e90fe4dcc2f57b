/*
 * Builds a push button out of a layout instead of its own text: a wrapping title label and a sign
 * beside it. As the button's own text stays empty, the size methods ask the layout, which knows
 * the labels. The labels let the mouse through, so a press anywhere on the tile reaches the
 * button, whose clicked signal runs the action given to the constructor.
 */
#include "ui/widgets/reportitemtile.h"

#include "ui/widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>

ReportItemTile::ReportItemTile(const QColor& accent, std::function<void()> action, const QString& title, bool isExcel,
                               QWidget* parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("reportItem"));
    setCursor(Qt::PointingHandCursor);
    QColor frame = accent;
    frame.setAlphaF(0.3);
    // The style selector matches the class name Qt knows from Q_OBJECT, and keeps the frame off
    // the labels inside. HexArgb is needed to carry the 0.3 opacity; the plain colour name drops
    // it.
    setStyleSheet(QStringLiteral("ReportItemTile { background: white; border: 1px solid %1; border-radius: 12px; }"
                                 "ReportItemTile:hover, ReportItemTile:focus { background: #F5F7FA; }")
                      .arg(frame.name(QColor::HexArgb)));

    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("reportItemTitle"));
    m_title->setWordWrap(true);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title->setStyleSheet(QStringLiteral("QLabel { color: #374151; font-size: 16px; font-weight: 600;"
                                          " background: transparent; border: none; }"));

    QLabel* sign = new QLabel(this);
    sign->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (isExcel) {
        sign->setObjectName(QStringLiteral("excelBadge"));
        sign->setText(QStringLiteral("Excel"));
        sign->setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; font-size: 12px;"
                                           " background: %1; border-radius: 6px; padding: 4px 8px; }")
                                .arg(accent.name()));
    } else {
        sign->setObjectName(QStringLiteral("pdfSign"));
        sign->setPixmap(icons::pixmap(icons::Glyph::Notes, 28, QColor(0xD3, 0x2F, 0x2F)));
        sign->setStyleSheet(QStringLiteral("QLabel { background: transparent; border: none; }"));
    }

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 16, 20, 16);
    row->setSpacing(12);
    row->addWidget(m_title, 1);
    row->addWidget(sign);

    // The tile keeps its own copy of the action; with an empty one a click does nothing.
    connect(this, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

void ReportItemTile::setTitle(const QString& title)
{
    m_title->setText(title);
}

QString ReportItemTile::title() const
{
    return m_title->text();
}

// QPushButton would measure its own text and icon, both empty here, and come out too small for the
// labels.
QSize ReportItemTile::sizeHint() const
{
    return layout()->sizeHint();
}

QSize ReportItemTile::minimumSizeHint() const
{
    return layout()->minimumSize();
}

bool ReportItemTile::hasHeightForWidth() const
{
    return true;
}

// A narrower tile wraps its title onto more lines and needs more height. The width includes the
// margins: of 300 pixels, 20 on each side go off, leaving 260 for title, gap and sign.
int ReportItemTile::heightForWidth(int width) const
{
    return layout()->totalHeightForWidth(width);
}
