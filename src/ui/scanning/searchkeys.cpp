#include "ui/scanning/searchkeys.h"

#include "base/helpers.h"
#include "base/texts/s.h"
#include "domain/catalogue/productrecord.h"
#include "ui/widgets/alertsound.h"
#include "ui/widgets/snackbar.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

// Digits, or what a scanner set to a French layout types for them.
bool codeLike(const QString& text)
{
    for (const QChar c : sddd::convertArabicLayoutToDigits(text)) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

bool isModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

} // namespace

SearchKeys::SearchKeys(QLineEdit* field, Clock clock, std::function<void()> search, QObject* parent)
    : QObject(parent)
    , m_field(field)
    , m_clock(std::move(clock))
    , m_search(std::move(search))
    , m_delay(new QTimer(this))
{
    m_delay->setObjectName(QStringLiteral("searchDelay"));
    m_delay->setSingleShot(true);
    m_delay->setInterval(int(burstGapMs));
    connect(m_delay, &QTimer::timeout, this, [this] { m_search(); });
    field->installEventFilter(this);
}

SearchKeys::~SearchKeys()
{
    if (m_field)
        m_field->removeEventFilter(this);
}

bool SearchKeys::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the field's own destruction sends it events while it
    // is a line edit no more, and the pointer is not to be read as one then.
    if (event->type() == QEvent::KeyPress && watched == m_field)
        keyPressed(*static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}

void SearchKeys::keyPressed(const QKeyEvent& event)
{
    // The gap is measured between the moments the keys were pressed, as the
    // window system stamped them: a program busy for a moment reads the
    // keys typed meanwhile in one go, and a cashier's letters must not pass
    // for a scanner's then. A key without a stamp is timed on the clock.
    const qint64 now = m_clock();
    const quint32 stamp = quint32(event.timestamp());
    std::optional<qint64> gapUs;
    if (stamp != 0 && m_lastStamp)
        gapUs = qint64(quint32(stamp - *m_lastStamp)) * 1000;
    else if (m_lastKeyUs)
        gapUs = now - *m_lastKeyUs;
    m_lastKeyUs = now;
    m_lastStamp = stamp != 0 ? std::optional<quint32>(stamp) : std::nullopt;
    const bool inGap = gapUs && *gapUs < burstGapMs * 1000 && !event.isAutoRepeat();
    m_lastInGap = inGap;

    // A slow reader's Enter comes a moment after its code: it ends the run
    // it follows whatever the pause.
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return;
    if (!inGap) {
        // After a pause a new run starts, on what the field holds once the
        // key has replaced the text selected, if any.
        QString before = m_field->text();
        if (m_field->hasSelectedText())
            before.remove(m_field->selectionStart(), m_field->selectedText().size());
        m_runBefore = before;
        m_runText.clear();
        m_runKeys = 0;
        m_runCodeLike = true;
        m_runAfterLongPause = !gapUs || *gapUs >= staleAfterMs * 1000;
    }
    // A key that types nothing (a shift, an arrow, an erase) counts for the
    // gap alone; one that changed the text otherwise than at its end leaves
    // the run no longer at the end of the text (entered).
    const QString text = event.text();
    if (isModifier(event.key()) || text.isEmpty() || !text.at(0).isPrint())
        return;
    m_runText += text;
    ++m_runKeys;
    m_runCodeLike = m_runCodeLike && codeLike(text);
}

void SearchKeys::edited()
{
    const bool burstKey = m_lastInGap && m_runCodeLike && m_runKeys >= 2;
    m_lastInGap = false;
    if (burstKey) {
        m_delay->start();
        return;
    }
    m_delay->stop();
    m_search();
}

SearchKeys::Enter SearchKeys::entered()
{
    Enter enter;
    enter.searchWaited = m_delay->isActive();
    m_delay->stop();
    const QString text = m_field ? m_field->text() : QString();
    enter.code = text;
    enter.scanned = m_runKeys >= minBurstKeys && text == m_runBefore + m_runText;
    // A burst after a pause at the end of a name, or of what the field held
    // a while (a code kept, digits), is the code alone. Digits keyed just
    // before it are its first keys, come slower: the text reads whole.
    if (enter.scanned && (m_runAfterLongPause || !codeLike(m_runBefore.trimmed())))
        enter.code = m_runText;
    // The Enter ends the run.
    m_runBefore.clear();
    m_runText.clear();
    m_runKeys = 0;
    m_runCodeLike = true;
    return enter;
}

namespace searchkeys {

bool readsAsCode(const QString& text)
{
    return catalogue::readBarcode(text, catalogue::ZeroCode::Unreadable).has_value();
}

void sayCodeNotFound(QWidget* context, const QString& code)
{
    snackbar::showError(context, S::codeNotFound().arg(code.trimmed()));
    alertsound::play();
}

void keepInField(QLineEdit* field, const QString& text)
{
    field->setText(text);
    field->selectAll();
}

} // namespace searchkeys
