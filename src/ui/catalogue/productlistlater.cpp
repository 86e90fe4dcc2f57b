/*
 * Shows the same message for each feature; the switch has no default, so compilers can warn about
 * a new feature without a case.
 */
#include "ui/catalogue/productlistlater.h"

#include "base/texts/s.h"
#include "ui/shared/dialogs.h"

namespace productlistlater {

void open(QWidget* context, Feature feature)
{
    switch (feature) {
    case Feature::LabelSheet:
    case Feature::Labels:
    case Feature::Reports:
        break;
    }
    dialogs::showMessage(context, S::alert(), S::notAvailableYet(), S::OK());
}

} // namespace productlistlater
