#pragma once

#include <QWidget>

class DeletablePicker;
class LabelledField;
class QComboBox;
class QToolButton;
class SqlDb;
struct ProductFormState;

// The row of the product forms with the description (the form's field,
// placed here), the tax picker, and the category picker with its add and
// delete actions.
class CategoryTaxRow : public QWidget {
    Q_OBJECT
public:
    CategoryTaxRow(ProductFormState& state, SqlDb& db, LabelledField* description, QWidget* parent);

    // Reads the tax names again; a chosen tax that is gone becomes no tax.
    void loadTaxes();
    // Reads the category names again ("لا يوجد" first).
    void loadCategories();
    void showState();

    // The tax of the entry chosen, looked up by its name.
    void chooseTax(const QString& name);
    void addCategory();
    void deleteCategory(const QString& name);

    QComboBox* taxPicker() const { return m_tax; }
    DeletablePicker* categoryPicker() const { return m_category; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    ProductFormState& m_state;
    SqlDb& m_db;
    QComboBox* m_tax = nullptr;
    DeletablePicker* m_category = nullptr;
    QToolButton* m_add = nullptr;
    QWidget* m_taxBox = nullptr;
    QWidget* m_categoryBox = nullptr;
};
