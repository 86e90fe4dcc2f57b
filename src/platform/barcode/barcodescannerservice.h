#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QKeyEvent;

// The keyboard-wedge barcode reader: a scanner types its code as a burst of
// key presses ended by Enter. While listening, the reader sees every key
// press of the application before the focused widget, keeps the characters
// typed within 100 ms of each other, and hands a complete code to its
// callback. The keys it takes do not reach the focused widget; keys without
// a character (function keys, arrows) pass on. It does not interpret the
// code: mapping keyboard layouts and looking the code up are the callback's
// business.
class BarcodeScannerService : public QObject {
    Q_OBJECT
public:
    using ScanCallback = std::function<void(const QString& code)>;
    // A steady clock in microseconds.
    using Clock = std::function<qint64()>;

    // The largest gap between two key presses of one code.
    static constexpr qint64 maxGapMs = 100;

    // Created stopped.
    explicit BarcodeScannerService(ScanCallback onScan, QObject* parent = nullptr);
    ~BarcodeScannerService() override;

    // Starts taking key presses; nothing when already listening.
    void startListening();
    // Stops, forgetting the code begun and the time of the last key;
    // nothing when not listening.
    void stopListening();
    // Stops for good; the owner calls it when its screen goes.
    void dispose();
    bool isListening() const { return m_listening; }

    // Tests drive the reader with a clock of their own.
    void setClock(Clock clock);
    // The reader's clock now, in microseconds: the screen that pauses the
    // reader tells a burst of keys apart on it as the reader would.
    qint64 now() const { return m_clock(); }

    // One key press, taken as the listening reader takes it: for a window
    // that reads codes from the keys it receives itself. True when the key
    // was taken.
    bool takeKey(const QKeyEvent& event) { return handleKeyEvent(event); }
    // Hands `code` to the callback as a code scanned (one that another
    // window read for this reader's screen).
    void deliver(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKeyEvent(const QKeyEvent& event);
    // The character a key press stands for: its text, a line feed for either
    // Enter key, or a one-character key label.
    static std::optional<QString> getCharFromKeyEvent(const QKeyEvent& event);

    ScanCallback m_onScan;
    Clock m_clock;
    QString m_buffer;
    std::optional<qint64> m_lastKeyDown;
    // The window system's stamp of the last key, in milliseconds.
    std::optional<quint32> m_lastStamp;
    bool m_listening = false;
};
