/*
 * One widget holds both the form and the change it describes. The choose methods and setLevel()
 * write to m_change, refresh() draws from it, and save() adds the value and runs it on m_db. The
 * accessors lend the choices and the main widgets to callers, who must not delete them, since the
 * widgets belong to Qt's parent tree.
 */
#pragma once

#include "data/sqldb.h"
#include "domain/stock/bulkprice.h"

#include <QWidget>

class PageBar;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The bulk price change: the direction, the kind of price (with the sale
// levels), the category, the method and the value, and Save in the title
// bar, which changes every chosen price in one run.
class Editprix2 : public QWidget {
    Q_OBJECT
public:
    explicit Editprix2(QWidget* parent = nullptr);

    // The value in here is written by save() alone, so until then it can differ from what the
    // field shows.
    const stock::PriceChange& choices() const { return m_change; }
    QPushButton* saveButton() const { return m_save; }
    QLineEdit* valueField() const { return m_value; }
    QComboBox* categoryList() const { return m_category; }
    QLabel* valueLabel() const { return m_valueLabel; }
    QFrame* levelsCard() const { return m_levels; }

    void chooseDirection(stock::PriceDirection direction);
    void chooseKind(stock::PriceKind kind);
    void chooseMethod(stock::PriceMethod method);
    void setLevel(int level, bool on);
    void save();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void loadCategories();
    void refresh();

    SqlDb m_db;
    stock::PriceChange m_change;
    // The widget pointers are null only until the constructor has made them; retranslate() and
    // refresh() use them without a test.
    PageBar* m_bar = nullptr;
    QPushButton* m_save = nullptr;
    QLabel* m_directionHeading = nullptr;
    QLabel* m_kindHeading = nullptr;
    QLabel* m_levelsHeading = nullptr;
    QLabel* m_categoryHeading = nullptr;
    QLabel* m_methodHeading = nullptr;
    QPushButton* m_increase = nullptr;
    QPushButton* m_decrease = nullptr;
    QPushButton* m_sale = nullptr;
    QPushButton* m_purchase = nullptr;
    QFrame* m_levels = nullptr;
    QCheckBox* m_level1 = nullptr;
    QCheckBox* m_level2 = nullptr;
    QCheckBox* m_level3 = nullptr;
    QComboBox* m_category = nullptr;
    QLabel* m_categoryError = nullptr;
    QPushButton* m_amount = nullptr;
    QPushButton* m_percentage = nullptr;
    QPushButton* m_rate = nullptr;
    QLabel* m_valueLabel = nullptr;
    QLineEdit* m_value = nullptr;
};
