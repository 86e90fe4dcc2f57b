#include "ui/scanning/readerguard.h"

#include "platform/barcode/barcodescannerservice.h"
#include "ui/widgets/barcodeawaretextfield.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

ReaderGuard::ReaderGuard(QWidget* screen, BarcodeScannerService* reader, QObject* parent)
    : QObject(parent)
    , m_screen(screen)
    , m_reader(reader)
{
    // A field's own focus handlers run before this signal: the decision
    // made here is the last word on each focus change.
    connect(qApp, &QApplication::focusChanged, this, [this] { sync(); });
    qApp->installEventFilter(this);
}

ReaderGuard::~ReaderGuard()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void ReaderGuard::sync()
{
    if (!m_reader)
        return;
    const bool dialogOver = QApplication::activeModalWidget() || QApplication::activePopupWidget();
    const bool fieldFocused = qobject_cast<BarcodeAwareTextField*>(QApplication::focusWidget()) != nullptr;
    const bool shown = m_screen && m_screen->isVisible();
    if (shown && !dialogOver && !fieldFocused)
        m_reader->startListening();
    else
        m_reader->stopListening();
}

void ReaderGuard::syncSoon()
{
    if (m_syncQueued)
        return;
    m_syncQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_syncQueued = false;
        sync();
    });
}

bool ReaderGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowBlocked:
        // A modal dialog opened: the focus leaving a field would start the
        // reader again, so stop it now and decide once the dialog has it.
        if (m_reader && m_screen && watched == m_screen->window())
            m_reader->stopListening();
        syncSoon();
        break;
    case QEvent::WindowUnblocked:
        syncSoon();
        break;
    case QEvent::Show:
    case QEvent::Hide:
        // A menu or another popup: its opening takes the focus from a field
        // without saying so to the application.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->windowType() == Qt::Popup)
            syncSoon();
        break;
    default:
        break;
    }
    return false;
}
