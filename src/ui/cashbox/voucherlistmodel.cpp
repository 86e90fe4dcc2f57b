/*
 * Feeds the voucher table from three layers: the loaded rows, the positions in them that pass the
 * search, and the positions on the current page. A change of rows, search or page happens inside a
 * model reset and rebuilds the layers that depend on it, so the view never sees positions that no
 * longer fit the rows. Cell values are built on request from the row behind a position. The
 * delegate at the end asks the model for the type's text and its two colours and paints them as a
 * badge.
 */
#include "ui/cashbox/voucherlistmodel.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "base/texts/s.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

using cashbox::Party;

namespace {

// Any type number other than these two gets the "unset" text and the grey colours.
constexpr int receipt = 1;
constexpr int payment = 2;

} // namespace

VoucherListModel::VoucherListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void VoucherListModel::setRows(Party party, cashbox::VoucherRows rows)
{
    beginResetModel();
    m_party = party;
    // The search text is left as it was, so freshly loaded rows come out already filtered by it.
    // The page goes back to 0 before applyFilters, which cuts the page from it.
    m_rows = std::move(rows);
    m_page = 0;
    applyFilters();
    endResetModel();
}

void VoucherListModel::clear(Party party)
{
    setRows(party, {});
}

void VoucherListModel::setSearch(const QString& search)
{
    beginResetModel();
    m_search = search;
    m_page = 0;
    applyFilters();
    endResetModel();
}

void VoucherListModel::setPage(int page)
{
    // Asking for the current page again returns early, which spares the view a reset and the loss
    // of its selection. The filter does not change here, so cutting the page anew is enough.
    if (page < 0 || page >= pageCount() || page == m_page)
        return;
    beginResetModel();
    m_page = page;
    m_shown = cashbox::voucherPage(m_filtered, m_page);
    endResetModel();
}

void VoucherListModel::removeVoucher(qint64 sandId)
{
    beginResetModel();
    // m_filtered and m_shown hold positions in m_rows, and a removal shifts the later ones: with
    // position 3 gone, old position 4 becomes 3. Both lists must therefore be rebuilt before the
    // reset ends. An unknown id removes nothing.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].sandId == sandId) {
            m_rows.removeAt(i);
            break;
        }
    }
    applyFilters();
    endResetModel();
}

void VoucherListModel::applyFilters()
{
    m_filtered = cashbox::filterVouchers(m_rows, m_search);
    // The page is kept while it still exists. With pages of ten, deleting one of 21 vouchers while
    // on page 2 leaves pages 0 and 1, so the list returns to page 0.
    if (m_page >= pageCount())
        m_page = 0;
    m_shown = cashbox::voucherPage(m_filtered, m_page);
}

const cashbox::VoucherRow& VoucherListModel::voucherAt(int row) const
{
    // Goes from the row on the page to a position in m_rows: with m_shown holding 4, 7 and 9, row
    // 2 gives m_rows[9]. The row must be below rowCount(), and the reference lasts until the rows
    // change.
    return m_rows.at(m_shown.at(row));
}

QString VoucherListModel::typeText(int type)
{
    if (type == receipt)
        return S::cashbox_receipt();
    if (type == payment)
        return S::cashbox_payment();
    return S::clientPriceUnset();
}

QColor VoucherListModel::typeColor(int type)
{
    if (type == receipt)
        return QColor(0x2e, 0x7d, 0x32);
    if (type == payment)
        return QColor(0xc6, 0x28, 0x28);
    return QColor(0x75, 0x75, 0x75);
}

QColor VoucherListModel::typeGround(int type)
{
    if (type == receipt)
        return QColor(0xc8, 0xe6, 0xc9);
    if (type == payment)
        return QColor(0xff, 0xcd, 0xd2);
    return QColor(0xee, 0xee, 0xee);
}

QString VoucherListModel::amountText(double amount)
{
    return money::moneyText(pos::decimalplaces, amount) + QStringLiteral(" ");
}

QString VoucherListModel::timeText(const QString& time)
{
    return pos::arabicToEnglishNumbers(time);
}

int VoucherListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: cells have no children, so a valid parent gets no rows.
    return parent.isValid() ? 0 : int(m_shown.size());
}

int VoucherListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant VoucherListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const cashbox::VoucherRow& v = voucherAt(index.row());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::ForegroundRole && index.column() == Type)
        return typeColor(v.type);
    if (role == badgeGroundRole && index.column() == Type)
        return typeGround(v.type);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Number:
        return QStringLiteral("#") + QString::number(v.sandId);
    case PartyName:
        return v.partyName;
    case Type:
        return typeText(v.type);
    case Date:
        return v.date + QLatin1Char('\n') + timeText(v.time);
    case Statement:
        return v.byn;
    case Amount:
        return amountText(v.amount);
    case Payments:
        return S::cashbox_invoiceCount().arg(v.factsCount());
    // The Operations column ends here without text, since the view draws it.
    default:
        return {};
    }
}

QVariant VoucherListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Number:
        return S::cashbox_voucherNumberHeader();
    case PartyName:
        // The heading follows the party given with the last load.
        return m_party == Party::Client ? S::Client() : S::Supplier();
    case Type:
        return S::cashbox_type();
    case Date:
        return S::Date();
    case Statement:
        return S::Bayn();
    case Amount:
        return S::Amount();
    case Payments:
        return S::cashbox_payments();
    case Operations:
        return S::cashbox_operations();
    default:
        return {};
    }
}

void VoucherTypeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The cell as the others (selection, alternate rows), without its text.
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    // The text is taken before it is cleared, because the badge below still needs it.
    const QString text = plain.text;
    plain.text.clear();
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, view);

    const QFontMetrics fm(option.font);
    // Leaves 12 pixels at each side of the text and 5 above and below: a text 40 wide and 16 high
    // gets a badge of 64 by 26.
    const QSize size(fm.horizontalAdvance(text) + 24, fm.height() + 10);
    QRect badge(QPoint(0, 0), size);
    badge.moveCenter(option.rect.center());
    // The view uses one painter for its cells, so the font, pen and antialiasing set here must not
    // reach the next cell.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(badge, 12, 12);
    painter->fillPath(path, index.data(VoucherListModel::badgeGroundRole).value<QColor>());
    painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->drawText(badge, Qt::AlignCenter, text);
    painter->restore();
}
