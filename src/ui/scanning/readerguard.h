#pragma once

#include <QObject>
#include <QPointer>

class BarcodeScannerService;
class QWidget;

// Keeps the counter's barcode reader in step with what the cashier does.
// The reader takes Enter, Escape and Space for itself, so while a dialog or
// a menu is open over the counter it is paused: the dialog's buttons answer
// the keyboard. Otherwise the fields' own rule holds: paused while a text
// field has the focus (what is typed goes into the field), listening while
// the counter is shown and no field has it.
class ReaderGuard : public QObject {
    Q_OBJECT
public:
    ReaderGuard(QWidget* screen, BarcodeScannerService* reader, QObject* parent = nullptr);
    ~ReaderGuard() override;

    // Decides again from the dialogs open, the focus and the screen shown.
    void sync();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void syncSoon();

    QPointer<QWidget> m_screen;
    QPointer<BarcodeScannerService> m_reader;
    bool m_syncQueued = false;
};
