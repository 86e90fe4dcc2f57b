/*
 * A push button that draws its content with child labels in a row layout instead of its own text
 * and icon. Each label is hidden while it has nothing to show, so it takes no room in the row. The
 * mouse handlers run a timer beside the normal click: if it fires before the release,
 * longPressed() is emitted and the click is suppressed.
 */
#include "ui/widgets/advancedbutton.h"

#include "base/assets.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace {

constexpr int iconHeight = 24;
constexpr int longPressMs = 600;

// Mouse events pass through the label to the button, so a press on the text or a picture still
// counts as a press on the button. It starts hidden until it gets content.
QLabel* part(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    return label;
}

} // namespace

AdvancedButton::AdvancedButton(const QString& tooltip, const Parts& parts, QWidget* parent)
    : QPushButton(parent)
{
    setToolTip(tooltip);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(40);
    setStyleSheet(QStringLiteral("AdvancedButton { background: white; border: 1px solid #cfd8dc; border-radius: 10px; }"
                                 "AdvancedButton:pressed { background: #e3f2fd; }"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(6);
    m_badge = part(this);
    m_badge->setObjectName(QStringLiteral("keyBadge"));
    m_badge->setStyleSheet(QStringLiteral("QLabel { background: #d32f2f; color: white; font-weight: bold;"
                                          " font-size: 12pt; border-radius: 6px; padding: 1px 5px; }"));
    m_text = part(this);
    m_text->setObjectName(QStringLiteral("buttonText"));
    m_text->setStyleSheet(QStringLiteral("QLabel { color: #263238; font-weight: bold; font-size: 11pt; }"));
    m_icon = part(this);
    m_secondary = part(this);
    row->addStretch(1);
    row->addWidget(m_badge);
    row->addWidget(m_text);
    row->addWidget(m_icon);
    row->addWidget(m_secondary);
    row->addStretch(1);

    if (!parts.keyboardShortcut.isEmpty()) {
        m_badge->setText(parts.keyboardShortcut);
        m_badge->show();
    }
    setCaption(parts.text);
    setPicture(parts.icon);
    setSecondaryPicture(parts.secondaryIcon);

    m_longPress = new QTimer(this);
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(longPressMs);
    connect(m_longPress, &QTimer::timeout, this, [this] {
        // Tells the coming release that this press has already been used.
        m_longPressFired = true;
        Q_EMIT longPressed();
    });
}

void AdvancedButton::setCaption(const QString& text)
{
    m_text->setText(text);
    m_text->setVisible(!text.isEmpty());
}

void AdvancedButton::setPicture(const QPixmap& icon)
{
    m_icon->setPixmap(icon);
    m_icon->setVisible(!icon.isNull());
}

void AdvancedButton::setSecondaryPicture(const QPixmap& icon)
{
    m_secondary->setPixmap(icon);
    m_secondary->setVisible(!icon.isNull());
}

// The base class would measure the button's own text, which is empty here, so the size comes from
// the layout with a floor of 40 by 40. A row of 120 by 28 gives 120 by 40.
QSize AdvancedButton::sizeHint() const
{
    return layout()->sizeHint().expandedTo(QSize(40, 40));
}

QSize AdvancedButton::minimumSizeHint() const
{
    return sizeHint();
}

QPixmap AdvancedButton::assetIcon(const QString& name)
{
    const QString file = assets::path(name);
    if (file.isEmpty())
        return {};
    const QPixmap picture(file);
    // The width follows the height: a 96 by 48 picture becomes 48 by 24. An unreadable file gives
    // a null picture, which the setters hide.
    return picture.isNull() ? QPixmap() : picture.scaledToHeight(iconHeight, Qt::SmoothTransformation);
}

void AdvancedButton::mousePressEvent(QMouseEvent* event)
{
    // Clears what an earlier press may have left, so this one starts as a plain tap.
    m_longPressFired = false;
    if (m_longPressEnabled && event->button() == Qt::LeftButton)
        m_longPress->start();
    QPushButton::mousePressEvent(event);
}

void AdvancedButton::mouseReleaseEvent(QMouseEvent* event)
{
    m_longPress->stop();
    if (m_longPressFired) {
        // The long press has acted: the release is no tap.
        m_longPressFired = false;
        // The base handler is skipped so that clicked() isn't emitted, and the button must
        // therefore be raised here.
        setDown(false);
        event->accept();
        return;
    }
    QPushButton::mouseReleaseEvent(event);
}
