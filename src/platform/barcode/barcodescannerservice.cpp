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

    const qint64 now = m_clock();
    // Whole milliseconds: a gap of exactly 100 ms keeps the code.
    if (m_lastKeyDown && (now - *m_lastKeyDown) / 1000 > maxGapMs)
        m_buffer.clear();
    // Every key press counts for the gap, also one without a character (the
    // shift the scanner presses for a capital).
    m_lastKeyDown = now;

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
