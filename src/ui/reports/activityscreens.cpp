/*
 * Maps each screen choice to the widget class that shows it. A new enumerator needs its case here
 * and its header above.
 */
#include "ui/reports/activityscreens.h"

#include "ui/reports/activity/bestfaida.h"
#include "ui/reports/activity/cirecle.h"
#include "ui/reports/activity/columnsbar.h"
#include "ui/reports/activity/mabiaattype.h"
#include "ui/reports/activity/masrofatcercle.h"
#include "ui/reports/activity/trackstore.h"

QWidget* makeActivityScreen(ActivityScreen which, QDate from, QDate to, QWidget* parent)
{
    switch (which) {
    case ActivityScreen::Trackstore:
        return new Trackstore(from, to, parent);
    case ActivityScreen::Columnsbar:
        return new Columnsbar(from, to, parent);
    case ActivityScreen::Cirecle:
        return new Cirecle(from, to, parent);
    case ActivityScreen::mabiaattype:
        return new mabiaattype(from, to, parent);
    case ActivityScreen::Bestfaida:
        return new Bestfaida(from, to, parent);
    case ActivityScreen::masrofatcercle:
        return new masrofatcercle(from, to, parent);
    }
    // Reached only by a value outside the enumerators, such as a cast integer. With no default
    // label, the compiler can warn about an enumerator left without a case.
    return nullptr;
}
