#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

// One row of a result: values keyed by column name, in the order of the
// statement's result columns. Values are qint64, double, QString, QByteArray
// or null, as SQLite stored them. Names keep the case the table declares.
class Row {
public:
    Row() = default;
    Row(QSharedPointer<const QStringList> names, QVariantList values);
    // A row built in code, for fixtures and documents.
    static Row of(std::initializer_list<std::pair<QString, QVariant>> cells);

    int size() const { return int(m_values.size()); }
    bool isEmpty() const { return m_values.isEmpty(); }
    const QStringList& names() const;
    const QVariantList& values() const { return m_values; }

    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    // The value of a column; a null QVariant when the row has no such column.
    QVariant value(const QString& name) const;
    QVariant operator[](const QString& name) const { return value(name); }
    bool isNull(const QString& name) const { return value(name).isNull(); }

    // Typed reads. A null or absent value reads as 0 or the empty text.
    qint64 integer(const QString& name) const;
    double real(const QString& name) const;
    QString text(const QString& name) const;

    // Sets a column, appending it when the row lacks it.
    void set(const QString& name, const QVariant& value);

    QVariantMap toMap() const;

private:
    int indexOf(const QString& name) const;
    // The stored value of a column, without a copy; null when the row has
    // no such column.
    const QVariant* cell(const QString& name) const;

    QSharedPointer<const QStringList> m_names;
    QVariantList m_values;
};

using Rows = QList<Row>;
