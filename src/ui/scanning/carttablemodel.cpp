/*
 * Presents a basket as a read-only table without keeping a copy of it. Row counts and cell texts
 * are asked of the two Source functions whenever a view needs them, while icons, fonts, colours
 * and alignment are decided here by column. Since the model cannot notice a change by itself,
 * refresh() has to follow each change of the basket.
 */
#include "ui/scanning/carttablemodel.h"

#include "base/texts/s.h"
#include "ui/widgets/icons.h"

#include <QColor>
#include <QFont>

namespace {

QFont cellFont()
{
    QFont font(QStringLiteral("RobotoMono"));
    font.setPointSize(18);
    font.setBold(true);
    return font;
}

} // namespace

int CartTableModel::weight(Column column)
{
    // The seven weights add up to 16, or to 12 when unit and tax are left out, so the product's
    // part grows from 4/16 to 4/12. The action column weighs nothing because its width is fixed.
    switch (column) {
    case Position: return 1;
    case Product: return 4;
    case Unit:
    case Tax:
    case Price:
    case Quantity: return 2;
    case Total: return 3;
    case Action:
    case ColumnCount: break;
    }
    return 0;
}

CartTableModel::CartTableModel(Source source, QObject* parent)
    : QAbstractTableModel(parent)
    , m_source(std::move(source))
{
}

void CartTableModel::refresh()
{
    // Nothing stands between the two calls because there is no stored data to swap. The reset
    // alone makes the views drop their indexes and read the rows again.
    beginResetModel();
    endResetModel();
}

int CartTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : m_source.count();
}

int CartTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString CartTableModel::cellText(int row, Column column) const
{
    // The basket may have shrunk since the caller got its row number, so the row is checked
    // against the present count before the source is asked.
    if (row < 0 || row >= rowCount())
        return {};
    return m_source.text(row, column);
}

QVariant CartTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const auto column = Column(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), column);
    case Qt::DecorationRole:
        if (column == Action)
            return icons::pixmap(icons::Glyph::DeleteForever, 24, QColor(0xd3, 0x2f, 0x2f));
        return {};
    case Qt::ToolTipRole:
        if (column == Action)
            return S::dellproduct();
        // The name is repeated as a tooltip because a narrow column may cut it short.
        if (column == Product)
            return cellText(index.row(), column);
        return {};
    case Qt::TextAlignmentRole:
        // The product's name starts at the reading edge; every other cell
        // is centred.
        if (column == Product)
            return int(Qt::AlignLeading | Qt::AlignVCenter);
        return int(Qt::AlignCenter);
    case Qt::FontRole:
        return cellFont();
    case Qt::ForegroundRole:
        return QColor(0x42, 0x42, 0x42);
    case Qt::BackgroundRole:
        return QColor(Qt::white);
    default:
        return {};
    }
}

QVariant CartTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows have no captions, so only the horizontal header is answered.
    if (orientation != Qt::Horizontal)
        return {};
    const auto column = Column(section);
    if (role == Qt::DisplayRole) {
        switch (column) {
        case Position: return QStringLiteral("#");
        case Product: return S::product();
        case Unit: return S::Unite();
        case Tax: return S::Tax() + QStringLiteral("%");
        case Price: return S::Price();
        case Quantity: return S::Quantity();
        case Total: return S::Total();
        case Action:
        case ColumnCount: return {};
        }
    }
    if (role == Qt::DecorationRole && column == Action)
        return icons::pixmap(icons::Glyph::Sweep, 24, QColor(0xd3, 0x2f, 0x2f));
    if (role == Qt::ToolTipRole && column == Action)
        return S::Clearlist();
    if (role == Qt::FontRole) {
        // The header uses the cells' family and weight, lowered from 18 to 13 points.
        QFont font = cellFont();
        font.setPointSize(13);
        return font;
    }
    return {};
}
