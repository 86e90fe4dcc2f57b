#pragma once

#include "domain/reports/activityfigures.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

// The store's activity over a period on four cards: the cash box and the
// sales in the first column, the purchases and the expenses in the second.
// Each card is a heading and its labelled amounts, computed once when the
// screen opens; nothing on it can be changed.
class Trackstore : public QWidget {
    Q_OBJECT
public:
    Trackstore(const reportdata::Period& period, QWidget* parent = nullptr);

    // A row of a card: its label and its amount. The first row of a card is
    // its heading and shows no amount. A figure whose reading failed shows
    // "—" in place of its amount.
    struct CardRow {
        QString name;
        double val = 0;
        bool failed = false;
    };

    const QList<CardRow>& salesCard() const { return m_salesCard; }
    const QList<CardRow>& purchasesCard() const { return m_purchasesCard; }
    const QList<CardRow>& expensesCard() const { return m_expensesCard; }
    const QList<CardRow>& cashCard() const { return m_cashCard; }

    // What a row shows as its amount: the amount cut (not rounded) to the
    // shop's decimal places, or "—" when its figure failed.
    static QString amountText(const CardRow& row);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The figures, each filling its rows.
    void bey();
    void rett();
    void totalrasamil();
    void totalpayamil();
    void faida();
    void mchtrayat();
    void returnmosht();
    void totalrasmord();
    void totalpaymoard();
    void allmoney();
    void moneydays();

    void buildView();
    void retranslate();
    QWidget* cardView(const QString& name, const QList<CardRow>& rows, const QString& picture, const QColor& ground,
                      const QColor& heading);
    void sizeRows();

    reportdata::Period m_period;
    QString m_fromDate;
    QString m_toDate;
    QList<CardRow> m_purchasesCard;
    QList<CardRow> m_expensesCard;
    QList<CardRow> m_cashCard;
    QList<CardRow> m_salesCard;

    QWidget* m_title = nullptr;
    QList<QWidget*> m_rows;
    QList<QLabel*> m_pictures;
};
