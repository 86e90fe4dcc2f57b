#pragma once

class QWidget;

// The counter's entries whose screens and dialogs are still to come: each
// one is opened from here and shows a plain note until its own dialog
// replaces the note in laterfeatures.cpp.
namespace laterfeatures {

enum class Feature {
    CancelInvoice,  // F3
    PayDebts,       // F5
};

void open(QWidget* context, Feature feature);

} // namespace laterfeatures
