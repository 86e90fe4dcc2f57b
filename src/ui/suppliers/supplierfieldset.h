#pragma once

#include "domain/suppliers/supplierrecord.h"

#include <array>

class QLineEdit;
class QWidget;

// The seven fields of a supplier as the add form and the edit dialog show
// them: the same names, icons and reading directions, read into and filled
// from a supplier's fields.
namespace supplierfieldset {

enum Field { Name, Address, Phone, Nif, Ai, Rc, Nis, FieldCount };
using Fields = std::array<QLineEdit*, FieldCount>;

// The fields, each with its icon in front; numbers and codes read left to
// right in an Arabic screen too.
Fields make(QWidget* parent, int height);

suppliers::SupplierFields read(const Fields& fields);
void fill(const Fields& fields, const suppliers::SupplierFields& values);

} // namespace supplierfieldset
