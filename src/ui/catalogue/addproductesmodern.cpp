/*
 * Prepares the shared product form for a new product and, after each successful save, reports the
 * new id and resets the form in place for the next one.
 */
#include "ui/catalogue/addproductesmodern.h"

#include "base/texts/s.h"
#include "ui/catalogue/categorytaxrow.h"
#include "ui/catalogue/productsaved.h"

#include <QDateTime>

AddProductesModern::AddProductesModern(QWidget* parent)
    : ProductFormPage([] { return S::addnprd(); }, QString(), 0, parent)
{
    setObjectName(QStringLiteral("AddProductesModern"));
    state().form = productform::addForm(QDateTime::currentDateTime());
    loadLists();
    showState();
    focusBarcode(true);
}

void AddProductesModern::save()
{
    ProductFormState& s = state();
    auto outcome = productform::saveNew(db(), s.form, s.marks, QDate::currentDate());
    if (!written(outcome))
        return;
    const qint64 id = *outcome.value();
    // Must run before the reset below, which drops the image. A failed write has already returned,
    // so what was typed is not reset.
    productsaved::report(this, id, s.image, productsaved::PictureGone::Keep);
    Q_EMIT saved(id);

    categoryTaxRow()->loadCategories();
    categoryTaxRow()->loadTaxes();
    productform::resetAfterSave(s.form, QDateTime::currentDateTime());
    s.largerChoices = {catalogue::noLargerUnit};
    s.largerPick = -1;
    s.image.reset();
    s.dialogName.clear();
    showState();
    focusBarcode(true);
}
