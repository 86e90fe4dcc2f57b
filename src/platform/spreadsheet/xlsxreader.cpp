#include "platform/spreadsheet/xlsxreader.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zip.h>

#include <memory>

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

// One part of the package, unpacked; none when the package has no such part.
Result<std::optional<QByteArray>> readPart(zip_t* zip, const QString& name, qint64 limit)
{
    const QByteArray encoded = name.toUtf8();
    const zip_int64_t index = zip_name_locate(zip, encoded.constData(), ZIP_FL_NOCASE);
    if (index < 0)
        return std::optional<QByteArray>();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)
        && st.size > zip_uint64_t(limit))
        return tooLarge(QStringLiteral("%1 unpacks to %2 bytes").arg(name).arg(st.size));
    ZipFilePtr file(zip_fopen_index(zip, zip_uint64_t(index), 0));
    if (!file)
        return unreadable(QStringLiteral("%1: %2").arg(name, QString::fromUtf8(zip_strerror(zip))));
    // The size in the directory may lie: count what comes out.
    QByteArray out;
    char buf[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), buf, sizeof buf);
        if (n < 0)
            return unreadable(QStringLiteral("%1: %2").arg(name, QString::fromUtf8(zip_file_strerror(file.get()))));
        if (n == 0)
            break;
        if (out.size() + n > limit)
            return tooLarge(QStringLiteral("%1 unpacks to more than %2 bytes").arg(name).arg(limit));
        out.append(buf, qsizetype(n));
    }
    return std::optional<QByteArray>(std::move(out));
}

Result<QByteArray> requiredPart(zip_t* zip, const QString& name, qint64 limit)
{
    auto part = readPart(zip, name, limit);
    if (!part)
        return part.failure();
    if (!part.value())
        return unreadable(QStringLiteral("no part %1").arg(name));
    return *part.value();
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

Result<QStringList> sharedStrings(const QByteArray& bytes)
{
    QStringList out;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            out << unescaped(stringItem(xml));
    }
    if (xml.hasError())
        return unreadable(QStringLiteral("shared strings: %1").arg(xml.errorString()));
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

Result<FirstSheet> firstSheetOf(const QByteArray& workbook)
{
    QXmlStreamReader xml(workbook);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"sheet")
            return FirstSheet{xml.attributes().value(QStringLiteral("name")).toString(), relationshipId(xml.attributes())};
    }
    if (xml.hasError())
        return unreadable(QStringLiteral("workbook: %1").arg(xml.errorString()));
    return unreadable(QStringLiteral("the workbook has no sheet"));
}

struct Relationship {
    QString type;
    QString target;
};

QHash<QString, Relationship> relationshipsOf(const QByteArray& rels)
{
    QHash<QString, Relationship> out;
    QXmlStreamReader xml(rels);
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

class SheetParser {
public:
    SheetParser(const QStringList& strings, const ReadLimits& limits) : m_strings(strings), m_limits(limits) {}

    Result<QList<CellRow>> parse(const QByteArray& bytes)
    {
        QXmlStreamReader xml(bytes);
        int nextRow = 1;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"row") {
                bool ok = false;
                const int r = xml.attributes().value(QStringLiteral("r")).toInt(&ok);
                const int rowNumber = ok && r >= 1 ? r : nextRow;
                if (rowNumber > 1048576)
                    return unreadable(QStringLiteral("row %1").arg(rowNumber));
                if (Status s = readRow(xml, rowNumber); !s)
                    return s.failure();
                nextRow = rowNumber + 1;
            }
        }
        if (xml.hasError())
            return unreadable(QStringLiteral("sheet: %1").arg(xml.errorString()));
        return m_rows;
    }

private:
    Status readRow(QXmlStreamReader& xml, int rowNumber)
    {
        while (m_rows.size() < rowNumber)
            m_rows.append(CellRow());
        CellRow& row = m_rows[rowNumber - 1];
        int nextColumn = int(row.size());
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == u"row")
                break;
            if (!xml.isStartElement() || xml.name() != u"c")
                continue;
            int column = nextColumn;
            int refRow = rowNumber;
            const auto ref = xml.attributes().value(QStringLiteral("r"));
            if (!ref.isEmpty() && !parseReference(ref, column, refRow))
                return unreadable(QStringLiteral("cell reference %1").arg(ref.toString()));
            const QString type = xml.attributes().value(QStringLiteral("t")).toString();
            auto value = readCell(xml, type);
            if (!value)
                return value.failure();
            if (column >= int(row.size())) {
                m_cells += column + 1 - row.size();
                if (m_cells > m_limits.cells)
                    return tooLarge(QStringLiteral("more than %1 cells").arg(m_limits.cells));
                while (row.size() <= column)
                    row.append(Cell());
            }
            row[column] = value.value();
            nextColumn = column + 1;
        }
        return {};
    }

    // The reader stands on <c>; leaves it on </c>.
    Result<Cell> readCell(QXmlStreamReader& xml, const QString& type)
    {
        std::optional<QString> v;
        std::optional<QString> inlineText;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == u"c")
                break;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"v")
                v = xml.readElementText();
            else if (xml.name() == u"is")
                inlineText = unescaped(stringItem(xml));
        }
        if (type == u"inlineStr")
            return inlineText ? Cell(*inlineText) : Cell();
        if (!v)
            return Cell();
        if (type == u"s") {
            bool ok = false;
            const int index = v->trimmed().toInt(&ok);
            if (!ok || index < 0 || index >= m_strings.size())
                return unreadable(QStringLiteral("shared string %1 of %2").arg(*v).arg(m_strings.size()));
            return Cell(m_strings[index]);
        }
        if (type == u"b")
            return Cell(v->trimmed() == u"1" || v->trimmed().compare(u"true", Qt::CaseInsensitive) == 0);
        if (type == u"str" || type == u"e" || type == u"d")
            return Cell(unescaped(*v));
        return numberCell(*v);
    }

    const QStringList& m_strings;
    const ReadLimits& m_limits;
    QList<CellRow> m_rows;
    qint64 m_cells = 0;
};

} // namespace

Result<Sheet> readFirstSheet(const QString& path, const ReadLimits& limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(QStringLiteral("%1: %2").arg(path, file.errorString()));
    if (file.size() > limits.fileBytes)
        return tooLarge(QStringLiteral("%1 holds %2 bytes").arg(path).arg(file.size()));
    // At most one byte past the limit: a file growing meanwhile is still caught.
    const QByteArray bytes = file.read(limits.fileBytes + 1);
    if (bytes.size() > limits.fileBytes)
        return tooLarge(QStringLiteral("%1 holds more than %2 bytes").arg(path).arg(limits.fileBytes));

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        const QString why = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return unreadable(why);
    }
    ZipPtr zip(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!zip) {
        zip_source_free(source);
        const QString why = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return unreadable(QStringLiteral("%1 is no zip package: %2").arg(path, why));
    }
    zip_error_fini(&error);

    auto workbook = requiredPart(zip.get(), QStringLiteral("xl/workbook.xml"), limits.entryBytes);
    if (!workbook)
        return workbook.failure();
    auto first = firstSheetOf(workbook.value());
    if (!first)
        return first.failure();
    auto relsPart = readPart(zip.get(), QStringLiteral("xl/_rels/workbook.xml.rels"), limits.entryBytes);
    if (!relsPart)
        return relsPart.failure();
    const auto rels = relationshipsOf(relsPart.value().value_or(QByteArray()));

    QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
    if (const auto it = rels.constFind(first.value().relationship); it != rels.constEnd())
        sheetPart = partName(it->target);
    QString stringsPart = QStringLiteral("xl/sharedStrings.xml");
    for (const Relationship& r : rels) {
        if (r.type.endsWith(QLatin1String("/sharedStrings")))
            stringsPart = partName(r.target);
    }

    QStringList strings;
    auto stringsBytes = readPart(zip.get(), stringsPart, limits.entryBytes);
    if (!stringsBytes)
        return stringsBytes.failure();
    if (stringsBytes.value()) {
        auto parsed = sharedStrings(*stringsBytes.value());
        if (!parsed)
            return parsed.failure();
        strings = std::move(parsed.value());
    }

    auto sheetBytes = requiredPart(zip.get(), sheetPart, limits.entryBytes);
    if (!sheetBytes)
        return sheetBytes.failure();
    auto rows = SheetParser(strings, limits).parse(sheetBytes.value());
    if (!rows)
        return rows.failure();
    Sheet sheet;
    sheet.name = first.value().name;
    sheet.rows = std::move(rows.value());
    return sheet;
}

} // namespace spreadsheet
