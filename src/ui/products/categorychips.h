#pragma once

#include <QList>
#include <QScrollArea>
#include <QStringList>

class QHBoxLayout;
class QPushButton;

// A strip of category chips scrolling sideways: one chip per label, in
// reading order; the highlighted one green with white bold text, the others
// light grey. A chip never takes the focus, so that a scan goes on where it
// went.
class CategoryChips : public QScrollArea {
    Q_OBJECT
public:
    enum class Bar { AsNeeded, AlwaysShown };

    CategoryChips(int height, Bar bar, QWidget* parent = nullptr);

    // The chips, and which one is highlighted (-1 for none).
    void setChips(const QStringList& labels, int highlighted);
    int highlighted() const { return m_highlighted; }
    QPushButton* chip(int index) const;
    int chipCount() const { return int(m_chips.size()); }

Q_SIGNALS:
    void chipTapped(int index);

private:
    void paintChips();

    QWidget* m_row = nullptr;
    QHBoxLayout* m_layout = nullptr;
    QList<QPushButton*> m_chips;
    QStringList m_labels;
    int m_highlighted = -1;
};
