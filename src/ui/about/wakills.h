#pragma once

#include "platform/hosted/hostedclient.h"

#include <QWidget>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

// The maker's resellers, read from the online table: one card each, in id
// order; a card's tap shows the reseller's price of the program.
class Wakills : public QWidget {
    Q_OBJECT
public:
    explicit Wakills(QWidget* parent = nullptr);

    // Starts a new load; the answer of an earlier load arriving later is
    // dropped.
    void getwakils();
    int cardCount() const;
    QString errorText() const;

    // Rows in ascending id order.
    static hosted::HostedClient::Rows sortedById(hosted::HostedClient::Rows rows);
    // The picture of a row: its Base64 image, decoded within limits; null
    // when there is none or it cannot be read.
    static QPixmap pictureOf(const QVariant& img);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void show(const Result<hosted::HostedClient::Rows>& rows);
    void showPrice(const QVariantMap& row);

    int m_load = 0;
    bool m_shownOnce = false;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_cards = nullptr;
    QVBoxLayout* m_cardLayout = nullptr;
    QLabel* m_error = nullptr;
};
