/*
 * Sorts a cell by the type its QVariant holds, turns it into text on the strength of that kind,
 * and hands out the rows of a sheet in memory one by one.
 */
#include "base/sheet.h"

#include "base/money.h"

namespace spreadsheet {

CellKind kindOf(const Cell& cell)
{
    if (!cell.isValid() || cell.isNull())
        return CellKind::Empty;
    switch (cell.typeId()) {
    case QMetaType::Bool:
        return CellKind::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return CellKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return CellKind::Real;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return CellKind::Date;
    default:
        // Uncomputed has no built-in type id to serve as a case label, so it is compared here.
        // Whatever type is left over counts as text.
        if (cell.metaType() == QMetaType::fromType<Uncomputed>())
            return CellKind::Formula;
        return CellKind::Text;
    }
}

QString cellText(const Cell& cell)
{
    switch (kindOf(cell)) {
    case CellKind::Empty:
    case CellKind::Formula:
        return QString();
    case CellKind::Boolean:
        return cell.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case CellKind::Real:
        return money::shortestText(cell.toDouble());
    case CellKind::Integer:
    case CellKind::Date:
    case CellKind::Text:
        return cell.toString();
    }
    return cell.toString();
}

// The end is a successful result holding no row, so callers check for failure first and then for a
// row. The sheet is held by reference and must outlive this source.
Result<std::optional<CellRow>> SheetRows::nextRow()
{
    if (m_next >= m_sheet.rows.size())
        return std::optional<CellRow>();
    return std::optional<CellRow>(m_sheet.rows[m_next++]);
}

} // namespace spreadsheet
