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
// The reader's own parts. A named namespace, not an anonymous one: the
// reader's state (SheetReader::State) holds some of them.
namespace xlsxparts {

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

// Marks, in a part's XML, the place where a run of text was cut.
const QString cutNamespace = QStringLiteral("urn:x-spreadsheet-reader:cut");

bool isCutMark(const QXmlStreamReader& xml)
{
    return xml.name() == u"cut" && xml.namespaceUri() == cutNamespace;
}

// The XML of a part as it streams in, with each run of character data (the
// text between two tags, a CDATA section, an attribute value) kept to
// `runChars` characters: QXmlStreamReader holds a whole run before it hands
// it on, so a cell of hundreds of millions of characters, within the size
// limits once packed, would be held whole. Where a text or CDATA run is
// cut, an empty element in `cutNamespace` stands for the rest, so that the
// text read is known to be only the start of it. Comments are dropped. A
// document type declaration (no workbook part has one), an entity
// reference or tag of absurd length stop the part. The text may be 8-bit
// (UTF-8) or UTF-16, as the part's first bytes tell.
class RunBound {
public:
    explicit RunBound(qint64 runChars) : m_runChars(runChars) {}

    // Appends what `in` gives to `out`; a failure (why) when the part must stop.
    std::optional<QString> feed(QByteArrayView in, QByteArray& out)
    {
        m_carry.append(in.data(), in.size());
        if (!m_detected) {
            if (m_carry.size() < 2)
                return std::nullopt;
            detect();
        }
        const qsizetype whole = m_carry.size() - m_carry.size() % m_step;
        auto why = filter(QByteArrayView(m_carry.constData(), whole), out);
        m_carry.remove(0, whole);
        return why;
    }

    // The end of the part: what is left over goes as it is.
    void finish(QByteArray& out)
    {
        if (!m_detected && !m_carry.isEmpty()) {
            detect();
            (void)filter(QByteArrayView(m_carry), out);
        } else {
            out += m_carry;
        }
        m_carry.clear();
    }

private:
    enum class Mode { Text, Open, Bang, Tag, Value, Comment, CData, Pi };
    enum class Step { Keep, Cut, Fail };

    static constexpr qint64 entityChars = 64; // "&#x1F600;" and the like; more is no reference
    static constexpr qint64 markupChars = 1 << 16; // a tag or a processing instruction

    void detect()
    {
        const auto b0 = uchar(m_carry.at(0));
        const auto b1 = m_carry.size() > 1 ? uchar(m_carry.at(1)) : uchar(0xFF);
        if ((b0 == 0xFF && b1 == 0xFE) || (b0 == '<' && b1 == 0)) {
            m_step = 2;
            m_bigEndian = false;
        } else if ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0 && b1 == '<')) {
            m_step = 2;
            m_bigEndian = true;
        }
        m_detected = true;
        m_mark = encoded(QStringLiteral("<cut xmlns=\"%1\"/>").arg(cutNamespace));
        m_cdataCut = encoded(QStringLiteral("]]>")) + m_mark + encoded(QStringLiteral("<![CDATA["));
        m_cdataEnd = encoded(QStringLiteral("]]>"));
        m_commentEnd = encoded(QStringLiteral("-->"));
    }

    QByteArray encoded(const QString& ascii) const
    {
        QByteArray out;
        for (const QChar c : ascii) {
            const char low = char(c.unicode() & 0xFF);
            if (m_step == 1)
                out += low;
            else if (m_bigEndian)
                out += QByteArray(1, '\0') + low;
            else
                out += low + QByteArray(1, '\0');
        }
        return out;
    }

    char32_t unitAt(const char* p) const
    {
        if (m_step == 1)
            return uchar(*p);
        return m_bigEndian ? char32_t(uchar(p[0]) << 8 | uchar(p[1])) : char32_t(uchar(p[1]) << 8 | uchar(p[0]));
    }

    // A unit that goes on a character begun before it: no cut before it.
    bool continues(char32_t u) const
    {
        return m_step == 1 ? (u & 0xC0) == 0x80 : (u >= 0xDC00 && u <= 0xDFFF);
    }

    // Counts a unit of a run; Cut when the run is full before it.
    Step count(char32_t u, bool entities)
    {
        if (m_inEntity) {
            if (u == ';') {
                m_inEntity = false;
                ++m_chars;
            } else if (++m_entityLength > entityChars) {
                return Step::Fail;
            }
            return Step::Keep;
        }
        if (continues(u))
            return Step::Keep;
        if (m_chars >= m_runChars)
            return Step::Cut;
        if (entities && u == '&') {
            m_inEntity = true;
            m_entityLength = 1;
        } else {
            ++m_chars;
        }
        return Step::Keep;
    }

    void startRun()
    {
        m_chars = 0;
        m_inEntity = false;
        m_skipping = false;
        m_last1 = m_last2 = 0;
    }

    std::optional<QString> filter(QByteArrayView in, QByteArray& out)
    {
        const char* data = in.data();
        qsizetype from = 0; // the first unit not yet written out
        const auto flushTo = [&](qsizetype i) {
            out.append(data + from, i - from);
            from = i;
        };
        const auto drop = [&](qsizetype i) {
            flushTo(i);
            from = i + m_step;
        };
        // A unit of a text, a value or a CDATA section, whose run keeps its
        // characters up to the cell's bound: past the cut it is dropped,
        // and at the cut `mark` (where given) is written in its place.
        // False when an entity reference is longer than any there is.
        const auto bounded = [&](qsizetype i, char32_t u, bool entities, const QByteArray* mark) {
            if (m_skipping) {
                drop(i);
                return true;
            }
            switch (count(u, entities)) {
            case Step::Keep:
                return true;
            case Step::Cut:
                flushTo(i);
                if (mark)
                    out += *mark;
                drop(i);
                m_skipping = true;
                return true;
            case Step::Fail:
                return false;
            }
            return true;
        };
        static const QString entityTooLong = QStringLiteral("an entity reference of more than %1 characters");
        for (qsizetype i = 0; i < in.size(); i += m_step) {
            const char32_t u = unitAt(data + i);
            switch (m_mode) {
            case Mode::Text:
                if (u == '<') {
                    m_mode = Mode::Open;
                    break;
                }
                if (!bounded(i, u, true, &m_mark))
                    return entityTooLong.arg(entityChars);
                break;
            case Mode::Open:
                m_markup = 1;
                if (u == '!') {
                    m_mode = Mode::Bang;
                    m_bang.clear();
                } else if (u == '?') {
                    m_mode = Mode::Pi;
                    m_last1 = 0;
                } else {
                    m_mode = Mode::Tag;
                    if (u == '>') {
                        m_mode = Mode::Text;
                        startRun();
                    }
                }
                break;
            case Mode::Bang: {
                m_bang += QChar(char16_t(u));
                static const QString comment = QStringLiteral("--");
                static const QString cdata = QStringLiteral("[CDATA[");
                if (m_bang == comment) {
                    m_mode = Mode::Comment;
                    startRun();
                } else if (m_bang == cdata) {
                    m_mode = Mode::CData;
                    startRun();
                } else if (!comment.startsWith(m_bang) && !cdata.startsWith(m_bang)) {
                    return QStringLiteral("a document type or other declaration");
                }
                break;
            }
            case Mode::Tag:
                if (u == '"' || u == '\'') {
                    m_quote = u;
                    m_mode = Mode::Value;
                    startRun();
                } else if (u == '>') {
                    m_mode = Mode::Text;
                    startRun();
                } else if (++m_markup > markupChars) {
                    return QStringLiteral("a tag of more than %1 characters").arg(markupChars);
                }
                break;
            case Mode::Value:
                if (u == m_quote) {
                    m_mode = Mode::Tag;
                    break;
                }
                // A value cut keeps its start; nothing it holds is read whole.
                if (!bounded(i, u, true, nullptr))
                    return entityTooLong.arg(entityChars);
                break;
            case Mode::Comment:
                drop(i);
                if (u == '>' && m_last1 == '-' && m_last2 == '-') {
                    out += m_commentEnd;
                    m_mode = Mode::Text;
                    startRun();
                    break;
                }
                m_last2 = m_last1;
                m_last1 = u;
                break;
            case Mode::CData:
                if (u == '>' && m_last1 == ']' && m_last2 == ']') {
                    if (m_skipping) {
                        drop(i);
                        out += m_cdataEnd;
                    }
                    m_mode = Mode::Text;
                    startRun();
                    break;
                }
                m_last2 = m_last1;
                m_last1 = u;
                (void)bounded(i, u, false, &m_cdataCut); // no entities here, so never too long
                break;
            case Mode::Pi:
                if (u == '>' && m_last1 == '?') {
                    m_mode = Mode::Text;
                    startRun();
                } else if (++m_markup > markupChars) {
                    return QStringLiteral("a processing instruction of more than %1 characters").arg(markupChars);
                }
                m_last1 = u;
                break;
            }
        }
        flushTo(in.size());
        return std::nullopt;
    }

    const qint64 m_runChars;
    QByteArray m_carry; // bytes of a unit not complete yet, and those before the encoding is known
    bool m_detected = false;
    int m_step = 1;
    bool m_bigEndian = false;
    QByteArray m_mark;
    QByteArray m_cdataCut;
    QByteArray m_cdataEnd;
    QByteArray m_commentEnd;

    Mode m_mode = Mode::Text;
    qint64 m_chars = 0;
    bool m_inEntity = false;
    qint64 m_entityLength = 0;
    bool m_skipping = false;
    char32_t m_quote = 0;
    char32_t m_last1 = 0;
    char32_t m_last2 = 0;
    qint64 m_markup = 0;
    QString m_bang;
};

// One part of the package as a stream: zip_fread in small pieces, each
// counted against the part's limit (the size in the directory may lie),
// then through the run bound. QXmlStreamReader pulls from it as it parses;
// a part is never held whole.
class PartDevice : public QIODevice {
public:
    PartDevice(zip_file_t* file, QString name, qint64 limit, qint64 runChars)
        : m_file(file), m_name(std::move(name)), m_limit(limit), m_bound(runChars)
    {
        QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    // A stream stopped early is at its end too: QXmlStreamReader asks the
    // device whether more may come after a document cut short, and would
    // otherwise ask again and again.
    bool atEnd() const override { return m_stopped || (m_done && m_at >= m_out.size()); }

    // Why the stream stopped early, if it did: a failure to report instead
    // of the XML reader's own error.
    std::optional<Failure> stopped() const { return m_stopped; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        while (m_at >= m_out.size()) {
            if (m_done || m_stopped)
                return -1;
            m_out.clear();
            m_at = 0;
            m_raw.resize(chunk);
            const zip_int64_t n = zip_fread(m_file.get(), m_raw.data(), zip_uint64_t(chunk));
            if (n < 0) {
                m_stopped = unreadable(
                    QStringLiteral("%1: %2").arg(m_name, QString::fromUtf8(zip_file_strerror(m_file.get()))));
                return -1;
            }
            if (n == 0) {
                m_done = true;
                m_bound.finish(m_out);
                continue;
            }
            m_read += n;
            if (m_read > m_limit) {
                m_stopped = tooLarge(QStringLiteral("%1 unpacks to more than %2 bytes").arg(m_name).arg(m_limit));
                return -1;
            }
            if (auto why = m_bound.feed(QByteArrayView(m_raw.constData(), n), m_out)) {
                m_stopped = unreadable(QStringLiteral("%1: %2").arg(m_name, *why));
                return -1;
            }
        }
        const qint64 n = std::min<qint64>(maxSize, m_out.size() - m_at);
        std::memcpy(data, m_out.constData() + m_at, size_t(n));
        m_at += n;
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
    RunBound m_bound;
    QByteArray m_raw;
    QByteArray m_out;
    qsizetype m_at = 0;
};

// A part opened for streaming; none when the package has no such part.
// The characters of a run of a part's text that the reader takes: enough
// for a cell of `cellChars` characters however the file writes them (a
// character may take an escape of seven, a line end two).
qint64 runCharsOf(const ReadLimits& limits)
{
    return 8 * (limits.cellChars + 1);
}

Result<std::unique_ptr<PartDevice>> openPart(zip_t* zip, const QString& name, const ReadLimits& limits)
{
    const qint64 limit = limits.entryBytes;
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
    return std::make_unique<PartDevice>(file, name, limit, runCharsOf(limits));
}

Result<std::unique_ptr<PartDevice>> requiredPart(zip_t* zip, const QString& name, const ReadLimits& limits)
{
    auto part = openPart(zip, name, limits);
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

// A cell's text as it is read: its start, up to what a run of the part may
// hold, and whether there was more.
struct TextRead {
    QString raw;
    bool cut = false;

    // The text of the element the reader stands on, added up to its end
    // tag, which the reader is left on.
    void add(QXmlStreamReader& xml, qint64 rawChars)
    {
        int depth = 1;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isCharacters()) {
                const QStringView t = xml.text();
                const qsizetype room = std::max<qsizetype>(0, qsizetype(rawChars) - raw.size());
                if (t.size() > room)
                    cut = true;
                raw += t.left(room);
            } else if (xml.isStartElement()) {
                if (isCutMark(xml))
                    cut = true;
                ++depth;
            } else if (xml.isEndElement() && --depth == 0) {
                return;
            }
        }
    }

    // The text of the cell: up to `cellChars` characters; a longer one as
    // its first characters and "…", one character more than the bound in
    // all, so that it is never taken for a whole text within the bound.
    QString text(qint64 cellChars, bool escapes) const
    {
        QString s = escapes ? unescaped(raw) : raw;
        if (!cut && s.size() <= cellChars)
            return s;
        s.truncate(qsizetype(cellChars));
        s.append(QString(qsizetype(cellChars) + 1 - s.size(), QChar(0x2026)));
        return s;
    }
};

// The text of a string item or an inline string: its text, or its runs
// joined; phonetic runs are left out. The reader stands on the start tag.
QString stringItem(QXmlStreamReader& xml, const ReadLimits& limits)
{
    TextRead out;
    int phonetic = 0;
    const QString end = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                out.add(xml, runCharsOf(limits));
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return out.text(limits.cellChars, true);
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

Result<SharedStrings> sharedStrings(PartDevice& part, const ReadLimits& limits)
{
    SharedStrings out;
    QXmlStreamReader xml(&part);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si" && !out.append(stringItem(xml, limits)))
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

} // namespace xlsxparts

using namespace xlsxparts;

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
            if (xml->name() == u"v") {
                TextRead value;
                value.add(*xml, runCharsOf(limits));
                v = value.text(limits.cellChars, false);
            } else if (xml->name() == u"f") {
                formula = true;
            } else if (xml->name() == u"is") {
                inlineText = stringItem(*xml, limits);
            }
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

    auto workbookPart = requiredPart(zip, QStringLiteral("xl/workbook.xml"), limits);
    if (!workbookPart)
        return workbookPart.failure();
    auto workbook = firstSheetOf(*workbookPart.value());
    if (!workbook)
        return workbook.failure();
    state->name = workbook.value().first.name;
    state->date1904 = workbook.value().date1904;
    auto relsPart = openPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), limits);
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

    auto strings = openPart(zip, stringsPart, limits);
    if (!strings)
        return strings.failure();
    if (strings.value()) {
        auto parsed = sharedStrings(*strings.value(), limits);
        if (!parsed)
            return parsed.failure();
        state->strings = std::move(parsed.value());
    }
    auto styles = openPart(zip, stylesPart, limits);
    if (!styles)
        return styles.failure();
    auto dates = dateStyles(styles.value().get());
    if (!dates)
        return dates.failure();
    state->dateStyles = std::move(dates.value());

    auto sheet = requiredPart(zip, sheetPart, limits);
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
