#include "data/row.h"

#include <cstring>

Row::Row(QSharedPointer<const QStringList> names, QVariantList values)
    : m_names(std::move(names))
    , m_values(std::move(values))
{
}

Row Row::of(std::initializer_list<std::pair<QString, QVariant>> cells)
{
    // The rows a report builds one after the other carry the same names:
    // a row whose names are those of the row made before it shares that
    // row's list instead of making one of its own.
    thread_local QSharedPointer<const QStringList> last;
    const qsizetype count = qsizetype(cells.size());
    QVariantList values;
    values.reserve(count);
    bool same = last && last->size() == count;
    for (qsizetype i = 0; same && i < count; ++i)
        same = last->at(i) == std::data(cells)[i].first;
    if (same) {
        for (const auto& cell : cells)
            values.append(cell.second);
        return Row(last, std::move(values));
    }
    // A name given twice keeps its first place and its last value.
    QStringList names;
    names.reserve(count);
    for (const auto& [name, value] : cells) {
        const qsizetype at = names.indexOf(name);
        if (at >= 0) {
            values[at] = value;
        } else {
            names.append(name);
            values.append(value);
        }
    }
    last = QSharedPointer<const QStringList>::create(std::move(names));
    return Row(last, std::move(values));
}

const QStringList& Row::names() const
{
    static const QStringList none;
    return m_names ? *m_names : none;
}

int Row::indexOf(const QString& name) const
{
    if (!m_names)
        return -1;
    // Names are compared as their UTF-16 units: the rows of a report are
    // read by name many times over.
    const QStringList& n = *m_names;
    const qsizetype size = name.size();
    const QChar* wanted = name.constData();
    for (int i = 0; i < n.size(); ++i) {
        const QString& at = n.at(i);
        if (at.size() == size && std::memcmp(at.constData(), wanted, size_t(size) * sizeof(QChar)) == 0)
            return i;
    }
    return -1;
}

const QVariant* Row::cell(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &m_values.at(i);
}

QVariant Row::value(const QString& name) const
{
    const QVariant* v = cell(name);
    return v ? *v : QVariant();
}

qint64 Row::integer(const QString& name) const
{
    const QVariant* v = cell(name);
    if (!v)
        return 0;
    // The types SQLite gives, read in place.
    if (v->typeId() == QMetaType::LongLong)
        return *static_cast<const qint64*>(v->constData());
    if (v->typeId() == QMetaType::Double)
        return qint64(*static_cast<const double*>(v->constData()));
    return v->toLongLong();
}

double Row::real(const QString& name) const
{
    const QVariant* v = cell(name);
    if (!v)
        return 0.0;
    if (v->typeId() == QMetaType::Double)
        return *static_cast<const double*>(v->constData());
    if (v->typeId() == QMetaType::LongLong)
        return double(*static_cast<const qint64*>(v->constData()));
    return v->toDouble();
}

QString Row::text(const QString& name) const
{
    const QVariant* v = cell(name);
    if (!v || v->isNull())
        return {};
    return v->toString();
}

void Row::set(const QString& name, const QVariant& value)
{
    const int i = indexOf(name);
    if (i >= 0) {
        m_values[i] = value;
        return;
    }
    QStringList names = m_names ? *m_names : QStringList();
    names << name;
    m_names = QSharedPointer<const QStringList>::create(std::move(names));
    m_values << value;
}

QVariantMap Row::toMap() const
{
    QVariantMap m;
    const QStringList& n = names();
    for (int i = 0; i < n.size(); ++i)
        m.insert(n.at(i), m_values.at(i));
    return m;
}
