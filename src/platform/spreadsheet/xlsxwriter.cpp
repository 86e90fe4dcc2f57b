/*
 * Turns a list of sheets into an xlsx file through libxlsxwriter without touching the target until
 * the end. The workbook is built under a temporary name in the target's folder, closed, flushed to
 * disk, given its permissions and then renamed over the target, and that order matters. Inside,
 * each sheet is checked, added, given its column styles and filled cell by cell, and the first
 * error stops the work. Failures before the rename leave the temporary file to be removed by its
 * owner.
 */
#include "platform/spreadsheet/xlsxwriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cmath>
#include <cstdio>
#include <memory>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace spreadsheet {
namespace {

// The largest integer a double holds together with all its neighbours.
constexpr qint64 exactIntegerBound = qint64(1) << 53;

Failure notWritten(const QString& detail)
{
    return Failure::ofKey(QStringLiteral("spreadsheetNotWritten"), detail);
}

// Covers the early returns: the library frees a workbook only in workbook_close, so a failed sheet
// still has to close it. The close result is lost here, which is why the successful path closes by
// hand.
struct WorkbookCloser {
    void operator()(lxw_workbook* wb) const
    {
        if (wb)
            workbook_close(wb);
    }
};
using WorkbookPtr = std::unique_ptr<lxw_workbook, WorkbookCloser>;

// The Excel date number of a moment: days since 1899-12-30 and the
// fraction of the day.
double dateNumber(const QDateTime& at)
{
    // Date and time are read as the value's own wall clock, with no time zone conversion. For
    // example, 2024-01-01 18:00 is 45292 days after the epoch plus 64800000 / 86400000, giving
    // 45292.75.
    static const QDate epoch(1899, 12, 30);
    const double days = double(epoch.daysTo(at.date()));
    return days + double(at.time().msecsSinceStartOfDay()) / 86400000.0;
}

// Formats shared by all sheets of one workbook. The workbook owns them, so the pointers are valid
// only until it is closed.
struct Formats {
    lxw_format* bold = nullptr;
    lxw_format* date = nullptr;
    lxw_format* dateTime = nullptr;
};

// A null `format` means the cell has no style of its own; only dates then fall back to one from
// `formats`, since a date is stored as a plain number and would otherwise show as one.
lxw_error writeCell(lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, const Cell& cell, lxw_format* format,
                    const Formats& formats)
{
    switch (kindOf(cell)) {
    case CellKind::Empty:
    case CellKind::Formula:
        // A formula without a result is written like an empty cell. A blank is stored only to
        // carry a format.
        return format ? worksheet_write_blank(ws, r, c, format) : LXW_NO_ERROR;
    case CellKind::Boolean:
        return worksheet_write_boolean(ws, r, c, cell.toBool() ? 1 : 0, format);
    case CellKind::Integer: {
        const qint64 v = cell.toLongLong();
        // 9007199254740992 (2^53) still goes out as a number, while 9007199254740993 would be
        // rounded as a double and so becomes text.
        if (v > exactIntegerBound || v < -exactIntegerBound)
            return worksheet_write_string(ws, r, c, QByteArray::number(v).constData(), format);
        return worksheet_write_number(ws, r, c, double(v), format);
    }
    case CellKind::Real:
        // A numeric cell has no form for NaN or infinity, so these are written as text.
        if (!std::isfinite(cell.toDouble()))
            return worksheet_write_string(ws, r, c, cell.toString().toUtf8().constData(), format);
        return worksheet_write_number(ws, r, c, cell.toDouble(), format);
    case CellKind::Date: {
        // Both QDate and QDateTime arrive as the Date kind; the stored type decides whether the
        // default format shows a time.
        const bool withTime = cell.typeId() == QMetaType::QDateTime;
        const QDateTime at = withTime ? cell.toDateTime() : cell.toDate().startOfDay();
        return worksheet_write_number(ws, r, c, dateNumber(at),
                                      format ? format : (withTime ? formats.dateTime : formats.date));
    }
    case CellKind::Text:
        return worksheet_write_string(ws, r, c, cell.toString().toUtf8().constData(), format);
    }
    return LXW_NO_ERROR;
}

Status writeSheet(lxw_workbook* wb, const Sheet& sheet, const Formats& formats)
{
    const QByteArray name = sheet.name.toUtf8();
    // Checked before the sheet is added, so that the failure can carry the library's reason;
    // adding a sheet reports failure only as null.
    if (lxw_error e = workbook_validate_sheet_name(wb, name.constData()); e != LXW_NO_ERROR)
        return notWritten(QStringLiteral("sheet name %1: %2").arg(sheet.name, QString::fromUtf8(lxw_strerror(e))));
    lxw_worksheet* ws = workbook_add_worksheet(wb, name.constData());
    if (!ws)
        return notWritten(QStringLiteral("sheet %1 not added").arg(sheet.name));
    if (sheet.rightToLeft)
        worksheet_right_to_left(ws);

    // Holds one entry per styled column, null where there is no number format, so that the index
    // stays the column number.
    std::vector<lxw_format*> columnFormats;
    for (size_t c = 0; c < sheet.columns.size(); ++c) {
        const ColumnStyle& style = sheet.columns[c];
        lxw_format* f = nullptr;
        if (!style.numberFormat.isEmpty()) {
            f = workbook_add_format(wb);
            format_set_num_format(f, style.numberFormat.toUtf8().constData());
        }
        columnFormats.push_back(f);
        // A column with a format but no width gets the library's default width, because both are
        // set in one call.
        if (style.width > 0.0 || f)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), style.width > 0.0 ? style.width : LXW_DEF_COL_WIDTH, f);
    }

    // Both size checks come before the casts to the library's row and column types. Exactly
    // LXW_ROW_MAX rows still fit.
    if (sheet.rows.size() > LXW_ROW_MAX)
        return notWritten(QStringLiteral("sheet %1 has %2 rows").arg(sheet.name).arg(sheet.rows.size()));
    for (int r = 0; r < sheet.rows.size(); ++r) {
        const CellRow& row = sheet.rows[r];
        if (row.size() > LXW_COL_MAX)
            return notWritten(QStringLiteral("row %1 has %2 cells").arg(r + 1).arg(row.size()));
        for (int c = 0; c < row.size(); ++c) {
            // The first `boldRows` rows take the bold format in place of the column's. Cells
            // beyond the styled columns get none.
            lxw_format* f = r < sheet.boldRows ? formats.bold
                                               : (size_t(c) < columnFormats.size() ? columnFormats[size_t(c)] : nullptr);
            if (lxw_error e = writeCell(ws, lxw_row_t(r), lxw_col_t(c), row[c], f, formats); e != LXW_NO_ERROR)
                return notWritten(QStringLiteral("cell %1 of row %2: %3").arg(c + 1).arg(r + 1).arg(QString::fromUtf8(lxw_strerror(e))));
        }
    }
    return {};
}

} // namespace

// Puts the written workbook on the disk before it takes the old one's name:
// without it a cut soon after can leave the new name on a file whose bytes
// never reached the disk.
static bool syncWorkbookFile(const QString& path)
{
    // ReadWrite keeps the content, where WriteOnly alone would truncate it, and gives the writable
    // handle that _commit needs on Windows.
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
#ifdef Q_OS_WIN
    return _commit(f.handle()) == 0;
#else
    return ::fsync(f.handle()) == 0;
#endif
}

Status writeWorkbook(const QString& path, const QList<Sheet>& sheets)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    if (!folder.exists())
        return notWritten(QStringLiteral("no folder %1").arg(folder.path()));

    // The workbook goes to a new file beside the target, which then takes
    // its place.
    QTemporaryFile staging(folder.filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    // Being in the target's folder keeps the later rename within one file system. The object also
    // removes the file on every early return below.
    if (!staging.open())
        return notWritten(QStringLiteral("cannot write in %1: %2").arg(folder.path(), staging.errorString()));
    const QString stagingPath = staging.fileName();
    // Closing keeps the file on disk; the library opens it again by name.
    staging.close();

    {
        WorkbookPtr wb(workbook_new(QFile::encodeName(stagingPath).constData()));
        if (!wb)
            return notWritten(QStringLiteral("workbook not created at %1").arg(stagingPath));
        Formats formats;
        formats.bold = workbook_add_format(wb.get());
        format_set_bold(formats.bold);
        formats.date = workbook_add_format(wb.get());
        format_set_num_format(formats.date, "yyyy-mm-dd");
        formats.dateTime = workbook_add_format(wb.get());
        format_set_num_format(formats.dateTime, "yyyy-mm-dd hh:mm:ss");

        QList<Sheet> written = sheets;
        // A workbook must have at least one sheet, so an empty list yields one default sheet.
        if (written.isEmpty())
            written.append(Sheet{});
        for (const Sheet& sheet : written) {
            if (Status s = writeSheet(wb.get(), sheet, formats); !s)
                return s;
        }
        // The library writes the package while closing, so a full disk shows up here. release()
        // keeps the deleter from closing the workbook a second time.
        const lxw_error closed = workbook_close(wb.release());
        if (closed != LXW_NO_ERROR)
            return notWritten(QStringLiteral("%1: %2").arg(stagingPath, QString::fromUtf8(lxw_strerror(closed))));
    }

    // The staging file is private to its maker; the workbook is not: it
    // takes the permissions of the file it replaces, or those of a new file.
    const QFileDevice::Permissions shared = target.exists()
        ? QFile::permissions(path)
        : (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
           | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (!syncWorkbookFile(stagingPath))
        return notWritten(QStringLiteral("cannot put the workbook on the disk at %1").arg(stagingPath));
    // Set after the sync, which opens the file for writing: permissions copied from a read-only
    // target would make that open fail.
    QFile::setPermissions(stagingPath, shared);

    // A rename over the target replaces it in one step.
    if (std::rename(QFile::encodeName(stagingPath).constData(), QFile::encodeName(path).constData()) != 0)
        return notWritten(QStringLiteral("cannot move the workbook to %1").arg(path));
    // The temporary name is gone after the rename, so there is nothing left to remove.
    staging.setAutoRemove(false);
    return {};
}

} // namespace spreadsheet
