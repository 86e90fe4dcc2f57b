#pragma once

#include "data/row.h"
#include "domain/catalogue/productform.h"
#include "ui/catalogue/productformstate.h"

#include <QHash>
#include <QWidget>

#include <functional>

class CategoryTaxRow;
class ExpiryCard;
class ImageSection;
class LabelledField;
class PageBar;
class QListWidget;
class QPushButton;
class QScrollArea;
class SqlDb;
class UnitSection;

// The frame the add-product and edit-product forms share: the title bar,
// the fields in their rows, the expiry card, the category and tax row, the
// unit row, the picture and the save button, with the name suggestions
// floating under the name. It keeps the typed texts in the form's state, as
// each field's filter leaves them, and shows the state again after every
// change; the two screens differ in how they fill it and what save does.
class ProductFormPage : public QWidget {
    Q_OBJECT
public:
    using Field = productform::Field;

    // `title` gives the title in the window's language.
    ProductFormPage(std::function<QString()> title, const QString& titleImage, qint64 productId, QWidget* parent);

    ProductFormState& state() { return m_state; }
    const ProductFormState& state() const { return m_state; }
    LabelledField* field(Field f) const { return m_fields.value(f); }
    UnitSection* unitSection() const { return m_units; }
    CategoryTaxRow* categoryTaxRow() const { return m_categoryTax; }
    ImageSection* imageSection() const { return m_image; }
    ExpiryCard* expiryCard() const { return m_expiry; }
    QListWidget* suggestionList() const { return m_suggestionList; }

    // The button "حفظ المنتج"; a press while a save runs is ignored.
    void pressSave();
    // A tap on a name suggestion.
    void pickSuggestion(int row);

    // Every widget shows the state again.
    void showState();

Q_SIGNALS:
    // A product was written (before the form resets or closes).
    void saved(qint64 productId);

protected:
    virtual void save() = 0;
    // Shows a save that failed (a red bar) or that a check refused (the
    // marks); true when the product was written.
    template <typename Written>
    bool written(const Result<Written>& saved)
    {
        if (!saved)
            showFailure(saved.failure());
        else if (saved.value())
            return true;
        showState();
        return false;
    }
    void showFailure(const Failure& failure);
    SqlDb& db();
    // The three lists read again.
    void loadLists();
    // The barcode field takes the focus (its text selected or not), now and
    // when the form is first shown.
    void focusBarcode(bool selectAll);
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    LabelledField* makeField(Field f, const QString& objectName);
    void typed(Field f, const QString& text);
    void suggest(const QString& text);
    void placeSuggestions();
    QWidget* row(std::initializer_list<QWidget*> widgets);

    ProductFormState m_state;
    bool m_saving = false;
    bool m_shown = false;
    bool m_selectBarcode = false;
    Rows m_suggestions;

    std::function<QString()> m_title;
    PageBar* m_bar = nullptr;
    QScrollArea* m_scroll = nullptr;
    QHash<Field, LabelledField*> m_fields;
    ExpiryCard* m_expiry = nullptr;
    CategoryTaxRow* m_categoryTax = nullptr;
    UnitSection* m_units = nullptr;
    ImageSection* m_image = nullptr;
    QPushButton* m_save = nullptr;
    QListWidget* m_suggestionList = nullptr;
};
