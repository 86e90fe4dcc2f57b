/*
 * Shows a row of buttons that scrolls sideways and reports taps by index. A tap only emits
 * chipTapped; the highlight moves when the owner calls setChips again. That call rebuilds the
 * buttons only if the labels differ, and otherwise just recolours them.
 */
#include "ui/products/categorychips.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>

namespace {

const QString plainStyle = QStringLiteral(
    "QPushButton { background: #eceff1; color: #263238; border: none; border-radius: 14px; padding: 4px 14px;"
    " font-size: 11pt; }"
    "QPushButton:hover { background: #e0e0e0; }");
const QString highlightedStyle = QStringLiteral(
    "QPushButton { background: #43a047; color: white; font-weight: bold; border: none; border-radius: 14px;"
    " padding: 4px 14px; font-size: 11pt; }");

} // namespace

CategoryChips::CategoryChips(int height, Bar bar, QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("categoryChips"));
    setFixedHeight(height);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(bar == Bar::AlwaysShown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_row = new QWidget;
    m_row->setObjectName(QStringLiteral("categoryChipsRow"));
    m_row->setStyleSheet(QStringLiteral("QWidget#categoryChipsRow { background: transparent; }"));
    m_layout = new QHBoxLayout(m_row);
    m_layout->setContentsMargins(4, 2, 4, 2);
    m_layout->setSpacing(8);
    // The stretch takes up the spare width, so that the chips stay packed at the start side.
    // setChips inserts each chip at its index, which keeps the stretch last.
    m_layout->addStretch(1);
    setWidget(m_row);
}

void CategoryChips::setChips(const QStringList& labels, int highlighted)
{
    if (labels != m_labels) {
        // The old buttons are deleted at once, so a pointer obtained from chip() is good only
        // until the labels change.
        qDeleteAll(m_chips);
        m_chips.clear();
        m_labels = labels;
        for (int i = 0; i < labels.size(); ++i) {
            auto* chip = new QPushButton(labels.at(i), m_row);
            chip->setObjectName(QStringLiteral("categoryChip"));
            chip->setFocusPolicy(Qt::NoFocus);
            chip->setCursor(Qt::PointingHandCursor);
            // The captured index stays right because any change of labels rebuilds all the chips.
            connect(chip, &QPushButton::clicked, this, [this, i] { Q_EMIT chipTapped(i); });
            m_layout->insertWidget(i, chip);
            m_chips.append(chip);
        }
    }
    // An index that matches no chip, such as -1, leaves them all plain.
    m_highlighted = highlighted;
    paintChips();
}

// Gives null for an index out of range.
QPushButton* CategoryChips::chip(int index) const
{
    return index >= 0 && index < m_chips.size() ? m_chips.at(index) : nullptr;
}

void CategoryChips::paintChips()
{
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips.at(i)->setStyleSheet(i == m_highlighted ? highlightedStyle : plainStyle);
}
