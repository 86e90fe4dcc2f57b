#pragma once

class QWidget;

// The product list's entries whose screens are still to come: each one is
// opened from here and shows a plain note until its own screen replaces the
// note in productlistlater.cpp.
namespace productlistlater {

enum class Feature {
    LabelSheet, // " صناعة باركود - A4 -": the A4 label sheet of the ticked rows
    Labels,     // "صناعة باركود": labels of the ticked rows on the label printer
    Reports,    // "تقرير": the reports menu, last purchase prices, stocktaking
};

void open(QWidget* context, Feature feature);

} // namespace productlistlater
