/*
 * Builds the line edits for a supplier's data and moves values between them and SupplierFields.
 * The Field enum is the shared index: make() creates one edit per entry, and read() and fill() go
 * through the same positions. The edits belong to the parent widget, while the array merely points
 * to them.
 */
#include "ui/suppliers/supplierfieldset.h"

#include "ui/widgets/icons.h"

#include <QIcon>
#include <QLineEdit>

namespace supplierfieldset {
namespace {

// In the order of Field; make() uses the index to set the object names.
const char* const names[] = {"name", "address", "phone", "nif", "ai", "rc", "nis"};

icons::Glyph glyphOf(int field)
{
    switch (field) {
    case Name: return icons::Glyph::Person;
    case Address: return icons::Glyph::City;
    case Phone: return icons::Glyph::Phone;
    default: return icons::Glyph::NumberSign;
    }
}

} // namespace

Fields make(QWidget* parent, int height)
{
    Fields fields{};
    for (int i = 0; i < FieldCount; ++i) {
        auto* f = new QLineEdit(parent);
        f->setObjectName(QString::fromLatin1(names[i]));
        f->setMinimumHeight(height);
        f->addAction(QIcon(icons::pixmap(glyphOf(i), 22, QColor(0x54, 0x6E, 0x7A))), QLineEdit::LeadingPosition);
        // Name and address keep the direction of the screen.
        if (i != Name && i != Address)
            f->setLayoutDirection(Qt::LeftToRight);
        fields[i] = f;
    }
    // A hint for on-screen keyboards; it does not reject other characters typed or pasted.
    fields[Phone]->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    return fields;
}

// Takes the texts exactly as typed, with no trimming or checks. The array must come from make(),
// as an empty Fields holds null pointers.
suppliers::SupplierFields read(const Fields& f)
{
    suppliers::SupplierFields out;
    out.name = f[Name]->text();
    out.address = f[Address]->text();
    out.phone = f[Phone]->text();
    out.nif = f[Nif]->text();
    out.ai = f[Ai]->text();
    out.rc = f[Rc]->text();
    out.nis = f[Nis]->text();
    return out;
}

void fill(const Fields& f, const suppliers::SupplierFields& v)
{
    f[Name]->setText(v.name);
    f[Address]->setText(v.address);
    f[Phone]->setText(v.phone);
    f[Nif]->setText(v.nif);
    f[Ai]->setText(v.ai);
    f[Rc]->setText(v.rc);
    f[Nis]->setText(v.nis);
}

} // namespace supplierfieldset
