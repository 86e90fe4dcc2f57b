/*
 * Opens a stored product in the shared product form and writes the changes back. The constructor
 * loads the row into the form state before the lists and widgets are filled from it. save() goes
 * from the database to the picture, then the signal, then the screen, and stops at the first step
 * if the write is not accepted.
 */
#include "ui/catalogue/moderneditproducts.h"

#include "base/texts/s.h"
#include "platform/imagefolder.h"
#include "ui/catalogue/productsaved.h"
#include "ui/catalogue/unitsection.h"
#include "ui/shell/navigator.h"

Moderneditproducts::Moderneditproducts(qint64 productId, QWidget* parent)
    : ProductFormPage([] { return S::EditProductData() + QLatin1Char(' '); }, QStringLiteral("assets/san.png"), productId,
                      parent)
    , m_journalDay(QDate::currentDate())
{
    setObjectName(QStringLiteral("Moderneditproducts"));
    load();
    loadLists();
    showState();
    focusBarcode(false);
}

void Moderneditproducts::load()
{
    ProductFormState& s = state();
    s.form.shownDate = m_journalDay.toString(QStringLiteral("yyyy-MM-dd"));
    // A failed read and a missing product end alike: m_found stays false, and save() then refuses
    // to write.
    auto product = catalogue::productById(db(), s.productId);
    if (!product || !product.value())
        return;
    const Row& row = *product.value();
    m_found = true;
    // A failed lookup and a tax without a name both give an empty text, which the form shows as no
    // tax.
    QString taxName = catalogue::taxNameById(db(), row.integer(QStringLiteral("TAX"))).valueOr(QString());
    s.form = productform::editForm(row, taxName.isEmpty() ? productform::noTaxName : taxName, m_journalDay);
    // A tax that no longer exists is not written back.
    if (taxName.isEmpty())
        s.form.taxId = 0;
    // The quantity as it was read, handed to saveEdit() beside the edited form.
    m_openingQuantity = row.real(QStringLiteral("product_quantity"));
    if (s.form.superunitId != 0)
        unitSection()->addLargerChoices(s.form.name, s.form.superunitId);
    s.image = secure_folder::readImageAsBytes(secure_folder::productImageFile(QString::number(s.productId)));
}

void Moderneditproducts::save()
{
    ProductFormState& s = state();
    if (!m_found) {
        showFailure(Failure::ofKey(QStringLiteral("productNotFound")));
        return;
    }
    auto outcome = productform::saveEdit(db(), s.productId, s.form, s.marks, m_openingQuantity, m_journalDay);
    if (!written(outcome))
        return;
    productsaved::report(this, s.productId, s.image, productsaved::PictureGone::Delete);
    Q_EMIT saved(s.productId);
    // Leaves only if this page is still on top; otherwise pop() would close a different page.
    if (Navigator* nav = Navigator::of(this); nav && nav->top() == nav->pageOf(this))
        nav->pop();
}
