#include "platform/spreadsheet/xlsxreader.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace spreadsheet {
namespace {

Failure unreadable(const QString& detail)
{
    return Failure::ofKey(QStringLiteral("spreadsheetUnreadable"), detail);
}

Failure tooLarge(const QString& detail)
{
    return Failure::ofKey(QStringLiteral("spreadsheetTooLarge"), detail);
}

struct ZipCloser {
    void operator()(zip_t* z) const
    {
        if (z)
            zip_discard(z);
    }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

struct FileCloser {
    void operator()(zip_file_t* f) const
    {
        if (f)
            zip_fclose(f);
    }
};
using ZipFilePtr = std::unique_ptr<zip_file_t, FileCloser>;

// One part of the package as a stream: zip_fread in small pieces, each
// counted against the part's limit (the size in the directory may lie).
// QXmlStreamReader pulls from it as it parses; a part is never held whole.
class PartDevice : public QIODevice {
public:
    PartDevice(zip_file_t* file, QString name, qint64 limit) : m_file(file), m_name(std::move(name)), m_limit(limit)
    {
        QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_done; }

    // Why the stream stopped early, if it did: a failure to report instead
    // of the XML reader's own error.
    std::optional<Failure> stopped() const { return m_stopped; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_done || m_stopped)
            return -1;
        const zip_int64_t n = zip_fread(m_file.get(), data, zip_uint64_t(std::min<qint64>(maxSize, chunk)));
        if (n < 0) {
            m_stopped = unreadable(
                QStringLiteral("%1: %2").arg(m_name, QString::fromUtf8(zip_file_strerror(m_file.get()))));
            return -1;
        }
        if (n == 0) {
            m_done = true;
            return -1;
        }
        m_read += n;
        if (m_read > m_limit) {
            m_stopped = tooLarge(QStringLiteral("%1 unpacks to more than %2 bytes").arg(m_name).arg(m_limit));
            return -1;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    static constexpr qint64 chunk = 64 * 1024;
    ZipFilePtr m_file;
    QString m_name;
    qint64 m_limit;
    qint64 m_read = 0;
    bool m_done = false;
    std::optional<Failure> m_stopped;
};

// A part opened for streaming; none when the package has no such part.
Result<std::unique_ptr<PartDevice>> openPart(zip_t* zip, const QString& name, qint64 limit)
{
    const QByteArray encoded = name.toUtf8();
    const zip_int64_t index = zip_name_locate(zip, encoded.constData(), ZIP_FL_NOCASE);
    if (index < 0)
        return std::unique_ptr<PartDevice>();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)
        && st.size > zip_uint64_t(limit))
        return tooLarge(QStringLiteral("%1 unpacks to %2 bytes").arg(name).arg(st.size));
    zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(index), 0);
    if (!file)
        return unreadable(QStringLiteral("%1: %2").arg(name, QString::fromUtf8(zip_strerror(zip))));
    return std::make_unique<PartDevice>(file, name, limit);
}

Result<std::unique_ptr<PartDevice>> requiredPart(zip_t* zip, const QString& name, qint64 limit)
{
    auto part = openPart(zip, name, limit);
    if (part && !part.value())
        return unreadable(QStringLiteral("no part %1").arg(name));
    return part;
}

// The failure of a part whose XML stopped: the stream's own reason first.
Failure xmlFailure(const PartDevice& part, const QXmlStreamReader& xml, const QString& what)
{
    if (auto why = part.stopped())
        return *why;
    return unreadable(QStringLiteral("%1: %2").arg(what, xml.errorString()));
}

// The texts of a string item or an inline string: its text, or its runs
// joined; phonetic runs are left out. The reader stands on the start tag.
QString stringItem(QXmlStreamReader& xml)
{
    QString out;
    int phonetic = 0;
    const QString end = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                out += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return out;
}

// Characters the format writes as _xHHHH_ (carriage returns, controls).
QString unescaped(const QString& s)
{
    if (!s.contains(QLatin1String("_x")))
        return s;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype from = 0;
    for (auto it = escape.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        out += s.mid(from, m.capturedStart() - from);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        from = m.capturedEnd();
    }
    return out + s.mid(from);
}

// The shared strings, kept compactly: a table of a million names costs
// their UTF-8 bytes and one offset each.
class SharedStrings {
public:
    qsizetype size() const { return qsizetype(m_ends.size()); }
    QString at(qsizetype i) const
    {
        const quint32 from = i == 0 ? 0 : m_ends[size_t(i - 1)];
        return QString::fromUtf8(m_text.constData() + from, qsizetype(m_ends[size_t(i)] - from));
    }
    bool append(const QString& s)
    {
        const QByteArray utf8 = s.toUtf8();
        if (quint64(m_text.size()) + quint64(utf8.size()) > std::numeric_limits<quint32>::max())
            return false;
        m_text += utf8;
        m_ends.push_back(quint32(m_text.size()));
        return true;
    }

private:
    QByteArray m_text;
    std::vector<quint32> m_ends;
};

Result<SharedStrings> sharedStrings(PartDevice& part)
{
    SharedStrings out;
    QXmlStreamReader xml(&part);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si" && !out.append(unescaped(stringItem(xml))))
            return tooLarge(QStringLiteral("shared strings above 4 GB"));
    }
    if (xml.hasError() || part.stopped())
        return xmlFailure(part, xml, QStringLiteral("shared strings"));
    return out;
}

// The relationship id of an element: the attribute "id" in a namespace.
QString relationshipId(const QXmlStreamAttributes& attributes)
{
    for (const QXmlStreamAttribute& a : attributes) {
        if (a.name() == u"id" && !a.namespaceUri().isEmpty())
            return a.value().toString();
    }
    return QString();
}

struct FirstSheet {
    QString name;
    QString relationship;
};

struct WorkbookPart {
    FirstSheet first;
    bool date1904 = false; // day 0 is 1904-01-01 instead of 1899-12-30
};

Result<WorkbookPart> firstSheetOf(PartDevice& part)
{
    WorkbookPart out;
    QXmlStreamReader xml(&part);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"workbookPr") {
            const auto v = xml.attributes().value(QStringLiteral("date1904"));
            out.date1904 = v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
        } else if (xml.name() == u"sheet") {
            out.first = FirstSheet{xml.attributes().value(QStringLiteral("name")).toString(),
                                   relationshipId(xml.attributes())};
            return out;
        }
    }
    if (xml.hasError() || part.stopped())
        return xmlFailure(part, xml, QStringLiteral("workbook"));
    return unreadable(QStringLiteral("the workbook has no sheet"));
}

struct Relationship {
    QString type;
    QString target;
};

QHash<QString, Relationship> relationshipsOf(PartDevice* part)
{
    QHash<QString, Relationship> out;
    if (!part)
        return out;
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Relationship") {
            const auto a = xml.attributes();
            out.insert(a.value(QStringLiteral("Id")).toString(),
                       {a.value(QStringLiteral("Type")).toString(), a.value(QStringLiteral("Target")).toString()});
        }
    }
    return out;
}

// Whether a number format shows a date or a time: the built-in ones that
// do, and any other whose code holds a day, month, year, hour or second
// outside quoted text, escapes and [colour] or [$locale] sections.
bool isDateFormat(int id, const QString& code)
{
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    if (code.isEmpty())
        return false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            i = code.indexOf(u'"', i + 1);
            if (i < 0)
                return false;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i);
            if (close < 0)
                return false;
            // [h], [mm], [ss]: elapsed time.
            const QString inside = code.mid(i + 1, close - i - 1).toLower();
            if (!inside.isEmpty() && inside.count(inside[0]) == inside.size()
                && (inside[0] == u'h' || inside[0] == u'm' || inside[0] == u's'))
                return true;
            i = close;
        } else {
            switch (c.toLower().unicode()) {
            case u'd':
            case u'm':
            case u'y':
            case u'h':
            case u's':
                return true;
            default:
                break;
            }
        }
    }
    return false;
}

// For each cell style (the `s` of a cell), whether it shows a date.
Result<std::vector<bool>> dateStyles(PartDevice* part)
{
    std::vector<bool> out;
    if (!part)
        return out;
    QHash<int, QString> codes;
    QXmlStreamReader xml(part);
    int inCellXfs = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            if (xml.name() == u"numFmt")
                codes.insert(a.value(QStringLiteral("numFmtId")).toInt(), a.value(QStringLiteral("formatCode")).toString());
            else if (xml.name() == u"cellXfs")
                ++inCellXfs;
            else if (xml.name() == u"xf" && inCellXfs > 0) {
                const int id = a.value(QStringLiteral("numFmtId")).toInt();
                out.push_back(isDateFormat(id, codes.value(id)));
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            --inCellXfs;
        }
    }
    if (xml.hasError() || part->stopped())
        return xmlFailure(*part, xml, QStringLiteral("styles"));
    return out;
}

// A target of the workbook's relationships as a part name.
QString partName(const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(QStringLiteral("xl/") + target);
}

// "BC12" -> column 54 (0-based 54) and row 12; none for a malformed text.
bool parseReference(QStringView ref, int& column, int& row)
{
    int c = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        const char16_t ch = ref[i].toUpper().unicode();
        if (ch < u'A' || ch > u'Z')
            return false;
        c = c * 26 + (ch - u'A' + 1);
        if (c > 16384)
            return false;
        ++i;
    }
    if (i == 0)
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1)
        return false;
    column = c - 1;
    row = r;
    return true;
}

Cell numberCell(const QString& text)
{
    bool ok = false;
    const QString t = text.trimmed();
    if (!t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e')) && !t.contains(QLatin1Char('E'))) {
        const qint64 v = t.toLongLong(&ok);
        if (ok)
            return v;
    }
    const double x = t.toDouble(&ok);
    if (ok)
        return x;
    return t;
}

// A date number as the date it shows: a whole day as a date, one with a
// time of day as a moment. None outside the years 1900 to 9999.
std::optional<Cell> dateOfNumber(double serial, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return std::nullopt;
    const QDate epoch = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const double whole = std::floor(serial);
    const QDate day = epoch.addDays(qint64(whole));
    const qint64 ms = std::llround((serial - whole) * 86400000.0);
    if (ms == 0)
        return Cell(day);
    return Cell(QDateTime(day, QTime(0, 0)).addMSecs(ms));
}

} // namespace

struct SheetReader::State {
    ZipPtr zip;
    ReadLimits limits;
    QString name;
    SharedStrings strings;
    std::vector<bool> dateStyles;
    bool date1904 = false;
    std::unique_ptr<PartDevice> part;
    std::unique_ptr<QXmlStreamReader> xml;

    bool started = false;
    std::optional<int> ahead; // the number of the row element whose start tag was read last
    int nextRowElement = 1;   // the number of a row element without its own
    int handed = 0;           // rows given so far
    qint64 cells = 0;
    std::optional<Failure> failed;

    Failure fail(Failure f)
    {
        failed = f;
        return f;
    }

    Failure xmlFailed() { return fail(xmlFailure(*part, *xml, QStringLiteral("sheet"))); }

    // Reads on to the next row element's start tag: `ahead` is its number,
    // none at the end of the part.
    Status advance()
    {
        ahead.reset();
        while (!xml->atEnd()) {
            xml->readNext();
            if (!xml->isStartElement() || xml->name() != u"row")
                continue;
            bool ok = false;
            const int r = xml->attributes().value(QStringLiteral("r")).toInt(&ok);
            const int rowNumber = ok && r >= 1 ? r : nextRowElement;
            if (rowNumber > 1048576)
                return fail(unreadable(QStringLiteral("row %1").arg(rowNumber)));
            nextRowElement = rowNumber + 1;
            ahead = rowNumber;
            return {};
        }
        if (xml->hasError() || part->stopped())
            return xmlFailed();
        return {};
    }

    // The cells of the row element just started, into `row`; the reader ends
    // on its end tag.
    Status readRow(CellRow& row, int rowNumber)
    {
        int nextColumn = int(row.size());
        while (!xml->atEnd()) {
            xml->readNext();
            if (xml->isEndElement() && xml->name() == u"row")
                break;
            if (!xml->isStartElement() || xml->name() != u"c")
                continue;
            int column = nextColumn;
            int refRow = rowNumber;
            const auto a = xml->attributes();
            const auto ref = a.value(QStringLiteral("r"));
            if (!ref.isEmpty() && !parseReference(ref, column, refRow))
                return fail(unreadable(QStringLiteral("cell reference %1").arg(ref.toString())));
            const QString type = a.value(QStringLiteral("t")).toString();
            bool styled = false;
            const int style = a.value(QStringLiteral("s")).toInt(&styled);
            const bool dated = styled && style >= 0 && size_t(style) < dateStyles.size() && dateStyles[size_t(style)];
            auto value = readCell(type, dated);
            if (!value)
                return value.failure();
            if (column >= int(row.size())) {
                cells += column + 1 - row.size();
                if (cells > limits.cells)
                    return fail(tooLarge(QStringLiteral("more than %1 cells").arg(limits.cells)));
                while (row.size() <= column)
                    row.append(Cell());
            }
            row[column] = value.value();
            nextColumn = column + 1;
        }
        if (xml->hasError() || part->stopped())
            return xmlFailed();
        return {};
    }

    // The reader stands on <c>; leaves it on </c>.
    Result<Cell> readCell(const QString& type, bool dated)
    {
        std::optional<QString> v;
        std::optional<QString> inlineText;
        bool formula = false;
        while (!xml->atEnd()) {
            xml->readNext();
            if (xml->isEndElement() && xml->name() == u"c")
                break;
            if (!xml->isStartElement())
                continue;
            if (xml->name() == u"v")
                v = xml->readElementText();
            else if (xml->name() == u"f")
                formula = true;
            else if (xml->name() == u"is")
                inlineText = unescaped(stringItem(*xml));
        }
        if (type == u"inlineStr")
            return inlineText ? Cell(*inlineText) : Cell();
        // A formula saved without its result: no value, or an empty one
        // where a number, a truth value or an error belongs.
        if (formula && (!v || (v->trimmed().isEmpty() && type != u"str")))
            return Cell::fromValue(Uncomputed{});
        if (!v)
            return Cell();
        if (type == u"s") {
            bool ok = false;
            const int index = v->trimmed().toInt(&ok);
            if (!ok || index < 0 || index >= strings.size())
                return fail(unreadable(QStringLiteral("shared string %1 of %2").arg(*v).arg(strings.size())));
            return Cell(strings.at(index));
        }
        if (type == u"b")
            return Cell(v->trimmed() == u"1" || v->trimmed().compare(u"true", Qt::CaseInsensitive) == 0);
        if (type == u"str" || type == u"e" || type == u"d")
            return Cell(unescaped(*v));
        Cell number = numberCell(*v);
        if (dated && kindOf(number) != CellKind::Text) {
            if (auto date = dateOfNumber(number.toDouble(), date1904))
                return *date;
        }
        return number;
    }

    Result<std::optional<CellRow>> next()
    {
        if (failed)
            return *failed;
        if (!started) {
            started = true;
            if (Status s = advance(); !s)
                return s.failure();
        }
        const int wanted = handed + 1;
        if (!ahead)
            return std::optional<CellRow>();
        if (*ahead > wanted) {
            // A row the file leaves out.
            ++handed;
            return std::optional<CellRow>(CellRow());
        }
        if (*ahead < wanted)
            return fail(unreadable(QStringLiteral("row %1 comes after row %2").arg(*ahead).arg(handed)));
        // Every element of this row, then the start of the next one.
        CellRow row;
        while (ahead && *ahead == wanted) {
            if (Status s = readRow(row, wanted); !s)
                return s.failure();
            if (Status s = advance(); !s)
                return s.failure();
        }
        if (ahead && *ahead < wanted)
            return fail(unreadable(QStringLiteral("row %1 comes after row %2").arg(*ahead).arg(wanted)));
        ++handed;
        return std::optional<CellRow>(std::move(row));
    }
};

SheetReader::SheetReader(std::unique_ptr<State> state) : m_state(std::move(state)) {}

SheetReader::~SheetReader()
{
    if (m_state) {
        // The reader and the part go before the package they read.
        m_state->xml.reset();
        m_state->part.reset();
    }
}

QString SheetReader::sheetName() const
{
    return m_state->name;
}

Result<std::optional<CellRow>> SheetReader::nextRow()
{
    return m_state->next();
}

Result<std::unique_ptr<SheetReader>> SheetReader::open(const QString& path, const ReadLimits& limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(QStringLiteral("%1: %2").arg(path, file.errorString()));
    const qint64 size = file.size();
    if (size > limits.fileBytes)
        return tooLarge(QStringLiteral("%1 holds %2 bytes").arg(path).arg(size));
    file.close();

    zip_error_t error;
    zip_error_init(&error);
    // Only the bytes measured above: a file growing meanwhile reads as cut.
    zip_source_t* source = zip_source_file_create(QFile::encodeName(path).constData(), 0, size, &error);
    if (!source) {
        const QString why = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return unreadable(QStringLiteral("%1: %2").arg(path, why));
    }
    auto state = std::make_unique<State>();
    state->limits = limits;
    state->zip.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!state->zip) {
        zip_source_free(source);
        const QString why = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return unreadable(QStringLiteral("%1 is no zip package: %2").arg(path, why));
    }
    zip_error_fini(&error);
    zip_t* zip = state->zip.get();

    auto workbookPart = requiredPart(zip, QStringLiteral("xl/workbook.xml"), limits.entryBytes);
    if (!workbookPart)
        return workbookPart.failure();
    auto workbook = firstSheetOf(*workbookPart.value());
    if (!workbook)
        return workbook.failure();
    state->name = workbook.value().first.name;
    state->date1904 = workbook.value().date1904;
    auto relsPart = openPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), limits.entryBytes);
    if (!relsPart)
        return relsPart.failure();
    const auto rels = relationshipsOf(relsPart.value().get());

    QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
    if (const auto it = rels.constFind(workbook.value().first.relationship); it != rels.constEnd())
        sheetPart = partName(it->target);
    QString stringsPart = QStringLiteral("xl/sharedStrings.xml");
    QString stylesPart = QStringLiteral("xl/styles.xml");
    for (const Relationship& r : rels) {
        if (r.type.endsWith(QLatin1String("/sharedStrings")))
            stringsPart = partName(r.target);
        else if (r.type.endsWith(QLatin1String("/styles")))
            stylesPart = partName(r.target);
    }

    auto strings = openPart(zip, stringsPart, limits.entryBytes);
    if (!strings)
        return strings.failure();
    if (strings.value()) {
        auto parsed = sharedStrings(*strings.value());
        if (!parsed)
            return parsed.failure();
        state->strings = std::move(parsed.value());
    }
    auto styles = openPart(zip, stylesPart, limits.entryBytes);
    if (!styles)
        return styles.failure();
    auto dates = dateStyles(styles.value().get());
    if (!dates)
        return dates.failure();
    state->dateStyles = std::move(dates.value());

    auto sheet = requiredPart(zip, sheetPart, limits.entryBytes);
    if (!sheet)
        return sheet.failure();
    state->part = std::move(sheet.value());
    state->xml = std::make_unique<QXmlStreamReader>(state->part.get());
    return std::unique_ptr<SheetReader>(new SheetReader(std::move(state)));
}

Result<Sheet> readFirstSheet(const QString& path, const ReadLimits& limits)
{
    auto reader = SheetReader::open(path, limits);
    if (!reader)
        return reader.failure();
    Sheet sheet;
    sheet.name = reader.value()->sheetName();
    for (;;) {
        auto row = reader.value()->nextRow();
        if (!row)
            return row.failure();
        if (!row.value())
            break;
        sheet.rows.append(std::move(*row.value()));
    }
    return sheet;
}

} // namespace spreadsheet
