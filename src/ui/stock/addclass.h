#pragma once

#include "data/sqldb.h"

#include <QStringList>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

// The product categories: the name field with its save button, the note
// that a name exists already, and a grid of every category, ten to a row,
// each with its delete button. Deleting a category leaves its products
// without one.
class Addclass : public QWidget {
    Q_OBJECT
public:
    explicit Addclass(QWidget* parent = nullptr);

    const QStringList& categories() const { return m_names; }
    QLineEdit* nameField() const { return m_name; }
    QToolButton* saveButton() const { return m_save; }
    bool takenShown() const;
    // The delete button of the category at `index` in the grid.
    QToolButton* deleteButton(int index) const;

    void save();
    void deleteCategory(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void readData();
    void nameEdited(const QString& text);
    void showEmpty(bool empty);
    void placeCells();

    SqlDb m_db;
    QStringList m_names;
    QLineEdit* m_name = nullptr;
    QToolButton* m_save = nullptr;
    QLabel* m_taken = nullptr;
    QWidget* m_grid = nullptr;
    QGridLayout* m_cells = nullptr;
    QList<QWidget*> m_cellWidgets;
    QList<QToolButton*> m_deletes;
};
