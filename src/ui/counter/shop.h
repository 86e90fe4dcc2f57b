#pragma once

#include "base/result.h"
#include "domain/counter/scanqueue.h"
#include "domain/counter/shopstate.h"

#include <QWidget>

class BarcodeScannerService;
class PriceSelector;
class QLabel;
class QTableWidget;

namespace counter {
struct ScanResult;
}

// The sales counter, where a sale is built. It opens with the shop's
// settings, the workstation's preferences and the next invoice number read
// (or a saved invoice loaded for editing), and with its barcode reader
// listening: each scanned code is handled in turn, adding a piece, showing
// the shortage notice or asking to open a pack. Its values live in one
// counter::ShopState that the counter's views and dialogs share.
class Shop : public QWidget {
    Q_OBJECT
public:
    // `factId`: a live sales invoice to open for editing, 0 for a new sale.
    explicit Shop(qint64 factId = 0, QWidget* parent = nullptr);
    ~Shop() override;

    qint64 factId() const { return m_factId; }
    counter::ShopState& state() { return m_state; }
    BarcodeScannerService* barcodeService() const { return m_barcodeService; }

    // The sale date of the counter, "yyyy-MM-dd" with Western digits: today
    // when a counter opens, the invoice's date when one is opened for
    // editing; a posted sale carries it.
    static QString dateStr();
    static void setDateStr(const QString& date);

    // Shows the state again after a change.
    void rebuild();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void handleBarcodeScan(const QString& code);
    void askPackOpening(const counter::ScanResult& asked);
    void showShortage();
    void showFailure(const Failure& failure);
    void retranslate();

    qint64 m_factId = 0;
    counter::ShopState m_state;
    BarcodeScannerService* m_barcodeService = nullptr;
    counter::ScanQueue m_scans;

    QLabel* m_factNumber = nullptr;
    PriceSelector* m_priceSelector = nullptr;
    QTableWidget* m_cart = nullptr;
};
