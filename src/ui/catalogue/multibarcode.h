#pragma once

#include <QList>
#include <QWidget>

class BarcodeAwareTextField;
class QLabel;
class QVBoxLayout;
class QWidget;

// The screen that gives one product any number of barcodes besides its
// main one. Codes typed or scanned into the entry field wait in a list
// (each once); their save writes the codes no product holds yet and lists
// the refused ones until the next key. The product's current codes are
// listed beside, each with a delete button while more than one remains.
class Multibarcode : public QWidget {
    Q_OBJECT
public:
    explicit Multibarcode(qint64 productId, QWidget* parent = nullptr);

    qint64 productId() const { return m_productId; }
    const QList<qint64>& pendingBarcodes() const { return m_pending; }
    const QList<qint64>& rejectedBarcodes() const { return m_rejected; }
    BarcodeAwareTextField* entry() const { return m_entry; }

    // Enter in the entry field.
    void enter();
    void save();
    void removePending(int position);
    // The delete button of a current code; asks first.
    void deleteCurrent(qint64 code);

private:
    void showPending();
    void showRejected();
    void showCurrent();

    qint64 m_productId;
    QList<qint64> m_pending;
    QList<qint64> m_rejected;
    bool m_showRejected = false;
    int m_currentCount = 0;

    QLabel* m_heading = nullptr;
    BarcodeAwareTextField* m_entry = nullptr;
    QLabel* m_entryError = nullptr;
    QVBoxLayout* m_pendingList = nullptr;
    QWidget* m_rejectedBox = nullptr;
    QVBoxLayout* m_rejectedList = nullptr;
    QVBoxLayout* m_currentList = nullptr;
};
