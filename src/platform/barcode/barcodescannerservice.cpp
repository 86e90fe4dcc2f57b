#include "platform/barcode/barcodescannerservice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QKeySequence>

#include <memory>

BarcodeScannerService::BarcodeScannerService(ScanCallback onScan, QObject* parent)
    : QObject(parent)
    , m_onScan(std::move(onScan))
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    m_clock = [timer] { return timer->nsecsElapsed() / 1000; };
}

BarcodeScannerService::~BarcodeScannerService()
{
    dispose();
}

void BarcodeScannerService::startListening()
{
    if (m_listening || !QCoreApplication::instance())
        return;
    m_listening = true;
    QCoreApplication::instance()->installEventFilter(this);
}

void BarcodeScannerService::stopListening()
{
    if (!m_listening)
        return;
    m_listening = false;
    m_buffer.clear();
    m_lastKeyDown.reset();
    m_lastStamp.reset();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void BarcodeScannerService::dispose()
{
    stopListening();
    m_onScan = nullptr;
}

void BarcodeScannerService::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void BarcodeScannerService::deliver(const QString& code)
{
    if (m_onScan && !code.isEmpty())
        m_onScan(code);
}

bool BarcodeScannerService::eventFilter(QObject* watched, QEvent* event)
{
    if (m_listening && event->type() == QEvent::KeyPress && handleKeyEvent(*static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

bool BarcodeScannerService::handleKeyEvent(const QKeyEvent& event)
{
    if (event.isAutoRepeat())
        return false;

    // The gap is measured between the moments the keys were pressed, as the
    // window system stamped them, not when the program got to read them: a
    // program busy for a moment (a repaint, a loaded machine) reads the rest
    // of a code in one burst after a long pause, and must not take that
    // pause for the end of a typed code. A key without a stamp (one made by
    // the program itself) is timed on the clock.
    const qint64 now = m_clock();
    const quint32 stamp = quint32(event.timestamp());
    qint64 gapUs = 0;
    if (stamp != 0 && m_lastStamp)
        gapUs = qint64(quint32(stamp - *m_lastStamp)) * 1000;
    else if (m_lastKeyDown)
        gapUs = now - *m_lastKeyDown;
    // Whole milliseconds: a gap of exactly 100 ms keeps the code.
    if ((m_lastKeyDown || m_lastStamp) && gapUs / 1000 > maxGapMs)
        m_buffer.clear();
    // Every key press counts for the gap, also one without a character (the
    // shift the scanner presses for a capital).
    m_lastKeyDown = now;
    m_lastStamp = stamp != 0 ? std::optional<quint32>(stamp) : std::nullopt;

    const std::optional<QString> ch = getCharFromKeyEvent(event);
    if (!ch)
        return false;
    if (*ch == QLatin1String("\n") || *ch == QLatin1String("\r")) {
        if (!m_buffer.isEmpty()) {
            const QString code = m_buffer;
            m_buffer.clear();
            // The callback may stop or even delete the reader.
            if (m_onScan)
                m_onScan(code);
        }
        return true;
    }
    m_buffer += *ch;
    return true;
}

std::optional<QString> BarcodeScannerService::getCharFromKeyEvent(const QKeyEvent& event)
{
    if (!event.text().isEmpty())
        return event.text();
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return QStringLiteral("\n");
    const QString label = QKeySequence(event.key()).toString(QKeySequence::PortableText);
    if (label.size() == 1)
        return label;
    return std::nullopt;
}
