#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QTimer;

// The keys that reach a screen's product search field, told apart by their
// pace: a cashier types 60 ms a key and slower; a scanner sends its code 5 to
// 30 ms a key and ends it with Enter.
//
// Every change of the text searches at once, whatever the pace of a name's
// letters, except a key of a run of digits (or of the top row of a French
// layout, which a scanner set to it types for the digits) that follows the
// key before within `burstGapMs`: that is a scanner's code, whose search
// waits for a pause as long and is dropped by its Enter, so that a scanner's
// burst runs one search at most (its first key's).
//
// On Enter the field's text is the code, but for a scanner's burst typed
// after a pause at the end of a name half typed, or of anything the field
// held for `staleAfterMs` or more (a code kept, digits): the code is then
// what the burst typed alone. Digits keyed just before a burst are its
// first keys, come slower than the rest (a reader or a machine held back a
// moment): the text reads whole.
class SearchKeys : public QObject {
    Q_OBJECT
public:
    // Keys closer than this are a scanner's.
    static constexpr qint64 burstGapMs = 45;
    // The fewest keys of a scanner's burst (the shortest shop codes).
    static constexpr int minBurstKeys = 4;
    // What the field held this long before a burst is no part of its code.
    static constexpr qint64 staleAfterMs = 1000;
    // A steady clock in microseconds, for keys that carry no time of the
    // window system (those a program makes).
    using Clock = std::function<qint64()>;

    SearchKeys(QLineEdit* field, Clock clock, std::function<void()> search, QObject* parent = nullptr);
    ~SearchKeys() override;

    // The field's text was edited (its textEdited).
    void edited();

    struct Enter {
        // What to look up.
        QString code;
        // A search was still waiting for the keys to pause; it is dropped.
        bool searchWaited = false;
        // The keys before the Enter were a scanner's burst.
        bool scanned = false;
    };
    // Enter was pressed in the field: what it reads.
    Enter entered();

    // The search that waits for a pause (tests look at it).
    QTimer* delay() const { return m_delay; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyPressed(const QKeyEvent& event);

    QPointer<QLineEdit> m_field;
    Clock m_clock;
    std::function<void()> m_search;
    QTimer* m_delay = nullptr;

    std::optional<qint64> m_lastKeyUs;
    // The window system's stamp of the last key, in milliseconds.
    std::optional<quint32> m_lastStamp;
    // The last key followed the one before within the gap.
    bool m_lastInGap = false;
    // The run: the keys since the last pause. What the field held before
    // its first key, the characters it typed and how many, and whether they
    // may spell a code.
    QString m_runBefore;
    QString m_runText;
    int m_runKeys = 0;
    bool m_runCodeLike = true;
    // The run came after a pause of staleAfterMs or more (or after no key).
    bool m_runAfterLongPause = false;
};

class QWidget;

namespace searchkeys {

// Whether a text reads as a product code: a whole number other than 0,
// also when typed on the digit keys of a French layout.
bool readsAsCode(const QString& text);

// Says that no product carries `code`: the red bar of the window with the
// code, in the window's language, and the alert sound.
void sayCodeNotFound(QWidget* context, const QString& code);

// Puts back in the field a text that found nothing, selected, so that the
// next keys (a scan, a correction) replace it.
void keepInField(QLineEdit* field, const QString& text);

} // namespace searchkeys
