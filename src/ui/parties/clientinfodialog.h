#pragma once

#include <QDialog>

#include <functional>

class BarcodeAwareTextField;
class BarcodeScannerService;
class QPushButton;
class SqlDb;

// Completes the record of a client the checkout has just made from a typed
// name: address, phone and the four tax identifiers. Its fields pause the
// counter's barcode reader while they have the focus. Only its close icon,
// its cancel button and a successful save close it.
class ClientInfoDialog : public QDialog {
    Q_OBJECT
public:
    // `text` is shown under the title (the checkout gives the name typed).
    ClientInfoDialog(const QString& text, qint64 clientId, SqlDb& db, BarcodeScannerService* reader,
                     QWidget* parent);

    // Opens the dialog over `context` and returns at once; `closed` runs
    // once it has closed, saved or not.
    static ClientInfoDialog* show(BarcodeScannerService* reader, QWidget* context, qint64 clientId,
                                  const QString& name, SqlDb& db, std::function<void()> closed);

    // Neither Escape nor a tap outside leave it.
    void reject() override {}

private:
    void save();

    qint64 m_clientId = 0;
    SqlDb& m_db;
    BarcodeScannerService* m_reader = nullptr;
    BarcodeAwareTextField* m_fields[6] = {};
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
