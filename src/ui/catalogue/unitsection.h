#pragma once

#include <QWidget>

class DeletablePicker;
class LabelledField;
class QComboBox;
class QToolButton;
class SqlDb;
struct ProductFormState;

// The unit row of the product forms: the base-unit picker with its add and
// delete actions, the units count (the form's field, placed here) and the
// larger-unit picker, which shows the variants of the product's name but
// saves nothing.
class UnitSection : public QWidget {
    Q_OBJECT
public:
    UnitSection(ProductFormState& state, SqlDb& db, LabelledField* unitsCount, QWidget* parent);

    // Reads the unit names again (the first entry, " ", stands for no unit).
    void loadUnits();
    // Appends a choice for each product named `name` (the edited product
    // left out) and picks the one of `pickId`, if any.
    void addLargerChoices(const QString& name, qint64 pickId);
    void showState();

    // The add-unit button's dialog; the delete of a unit name with its
    // confirmation.
    void addUnit();
    void deleteUnit(const QString& name);

    DeletablePicker* basePicker() const { return m_base; }
    QComboBox* largerPicker() const { return m_larger; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    ProductFormState& m_state;
    SqlDb& m_db;
    DeletablePicker* m_base = nullptr;
    QToolButton* m_add = nullptr;
    QComboBox* m_larger = nullptr;
    QWidget* m_baseBox = nullptr;
    QWidget* m_largerBox = nullptr;
};
