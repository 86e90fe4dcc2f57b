/*
 * Shows the same not-available message whichever feature is asked for, since both cases only leave
 * the switch.
 */
#include "ui/counter/laterfeatures.h"

#include "base/texts/s.h"
#include "ui/shared/dialogs.h"

namespace laterfeatures {

void open(QWidget* context, Feature feature)
{
    switch (feature) {
    case Feature::CancelInvoice:
    case Feature::PayDebts:
        break;
    }
    dialogs::showMessage(context, S::alert(), S::notAvailableYet(), S::OK());
}

} // namespace laterfeatures
