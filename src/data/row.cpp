#include "data/row.h"

Row::Row(QSharedPointer<const QStringList> names, QVariantList values)
    : m_names(std::move(names))
    , m_values(std::move(values))
{
}

Row Row::of(std::initializer_list<std::pair<QString, QVariant>> cells)
{
    Row r;
    for (const auto& [name, value] : cells)
        r.set(name, value);
    return r;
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
