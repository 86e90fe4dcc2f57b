#include "data/row.h"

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
    const QStringList& n = *m_names;
    for (int i = 0; i < n.size(); ++i) {
        if (n.at(i) == name)
            return i;
    }
    return -1;
}

QVariant Row::value(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? QVariant() : m_values.at(i);
}

qint64 Row::integer(const QString& name) const
{
    const QVariant v = value(name);
    if (v.typeId() == QMetaType::Double)
        return qint64(v.toDouble());
    return v.toLongLong();
}

double Row::real(const QString& name) const
{
    return value(name).toDouble();
}

QString Row::text(const QString& name) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return {};
    return v.toString();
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
