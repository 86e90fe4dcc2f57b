#pragma once

#include <QComboBox>
#include <QSet>

// A drop-down list whose open entries carry a small red delete icon after
// their name (except the entries named as undeletable). A tap on an
// entry's icon closes the list and asks for that entry's deletion; a tap
// elsewhere on the entry chooses it. The closed list shows the chosen name
// aligned to the right.
class DeletablePicker : public QComboBox {
    Q_OBJECT
public:
    explicit DeletablePicker(QWidget* parent = nullptr);

    // Entries shown without a delete icon.
    void setUndeletable(const QSet<QString>& names) { m_undeletable = names; }
    bool deletable(const QString& name) const { return !m_undeletable.contains(name); }

    // The entries, and the one chosen; a chosen text the list lacks shows
    // the first entry.
    void setEntries(const QStringList& names, const QString& chosen);

    // What a tap on the icon of entry `index` does.
    void requestDelete(int index);

Q_SIGNALS:
    void deleteRequested(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSet<QString> m_undeletable;
};
