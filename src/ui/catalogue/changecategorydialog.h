#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QPushButton;

// The dialog of "تغيير التصنيف": one category for every ticked row, or
// "لا يوجد" for none; the button stays off until a choice is made, and
// writes all the rows in one unit of work.
class ChangeCategoryDialog : public QDialog {
    Q_OBJECT
public:
    // `categories`: the stored names (the filter's "all" entry left out).
    ChangeCategoryDialog(QWidget* parent, const QStringList& categories, const QList<qint64>& productIds);

    QComboBox* picker() const { return m_picker; }
    void change();

private:
    QList<qint64> m_productIds;
    QComboBox* m_picker = nullptr;
    QPushButton* m_change = nullptr;
};
