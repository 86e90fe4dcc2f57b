/*
 * Shows the time in a label that rewrites its own rich text once a second. The constructor sets
 * the font, the style and the timer, then calls tick, which formats the system time, keeps the
 * plain string for timeText and wraps the parts in sized spans. The font family is looked up once
 * and shared by every clock.
 */
#include "ui/widgets/digitalclock.h"

#include "base/assets.h"

#include <QFile>
#include <QFontDatabase>
#include <QTime>
#include <QTimer>

DigitalClock::DigitalClock(Look look, QWidget* parent)
    : QLabel(parent)
    , m_look(look)
{
    setObjectName(QStringLiteral("clock"));
    setLayoutDirection(Qt::LeftToRight);
    setTextFormat(Qt::RichText);
    setAlignment(Qt::AlignCenter);
    QFont face(faceFamily().isEmpty() ? QStringLiteral("DejaVu Sans Mono") : faceFamily());
    face.setStyleHint(QFont::Monospace);
    face.setPointSize(m_look.digitPoints);
    face.setWeight(QFont::DemiBold);
    setFont(face);
    setStyleSheet(QStringLiteral("QLabel#clock { color: #0d47a1; background: #e1f5fe; border: 1px solid #81d4fa;"
                                 " border-radius: 10px; padding: 2px 10px; }"));
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &DigitalClock::tick);
    m_timer->start();
    // The first timeout comes a second after the start; without this call the label would stay
    // empty until then.
    tick();
}

QString DigitalClock::faceFamily()
{
    // The lambda runs at the first call only. A failure is kept as well: later calls return the
    // same empty name without trying the file again.
    static const QString family = [] {
        QFile file(assets::path(QStringLiteral("assets/fonts/digital.ttf")));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

void DigitalClock::tick()
{
    const QTime now = QTime::currentTime();
    m_timeText = now.toString(m_look.seconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    // Digits and separators in their own sizes; the digits are Western
    // whatever the language.
    const QString separator =
        QStringLiteral("<span style=\"font-size:%1pt; font-weight:400;\">:</span>").arg(m_look.separatorPoints);
    // "09:05:30" splits into 09, 05 and 30, and the join below puts the styled separator between
    // them.
    QStringList parts = m_timeText.split(QLatin1Char(':'));
    for (QString& part : parts)
        part = QStringLiteral("<span style=\"font-size:%1pt;\">%2</span>").arg(m_look.digitPoints).arg(part);
    setText(parts.join(separator));
}
