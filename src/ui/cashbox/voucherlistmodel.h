#pragma once

#include "domain/vouchers/vouchers.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

// The vouchers of the voucher list: every voucher of one kind as loaded,
// the positions the search keeps, and the page of ten shown. Searching and
// paging work on the loaded rows alone; only the rows of the page shown
// become cells, and only when the view asks for them.
class VoucherListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Number,
        PartyName,
        Type,
        Date,
        Statement,
        Amount,
        Payments,
        Operations, // drawn by the view: details and delete
        ColumnCount,
    };

    // The light ground of the type badge.
    static constexpr int badgeGroundRole = Qt::UserRole + 1;

    explicit VoucherListModel(QObject* parent = nullptr);

    cashbox::Party party() const { return m_party; }
    // The rows of a load, on the first page of the search kept.
    void setRows(cashbox::Party party, cashbox::VoucherRows rows);
    void clear(cashbox::Party party);
    // A new search goes back to the first page.
    void setSearch(const QString& search);
    void setPage(int page);
    // Takes a cancelled voucher out of the loaded rows and filters again.
    void removeVoucher(qint64 sandId);

    int page() const { return m_page; }
    int pageCount() const { return cashbox::voucherPageCount(int(m_filtered.size())); }
    int filteredCount() const { return int(m_filtered.size()); }
    int loadedCount() const { return int(m_rows.size()); }
    // The voucher of a row of the page shown.
    const cashbox::VoucherRow& voucherAt(int row) const;

    // The texts of a voucher as the list and its dialogs show them.
    static QString typeText(int type);
    static QColor typeColor(int type);  // the text of the type: green, red, grey
    static QColor typeGround(int type); // the badge's light ground
    static QString amountText(double amount);
    static QString timeText(const QString& time);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void applyFilters();

    cashbox::Party m_party = cashbox::Party::Client;
    cashbox::VoucherRows m_rows;
    QString m_search;
    QList<int> m_filtered;
    QList<int> m_shown;
    int m_page = 0;
};

// The type cell of a voucher row: "قبض", "صرف" or "غير محدد" on a rounded
// badge of light green, light red or light grey.
class VoucherTypeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
