#pragma once

class QLineEdit;

// Fields whose hint (the text shown while they are empty) must read whole.
namespace fieldhint {

// Makes `field` at least as wide as its hint in its own font, with its
// frame, padding and the icons it holds; the layout around it gives it that
// much. Call it after the hint and the style are set.
void keepWhole(QLineEdit* field);

// Keeps the hint of a centred field in view while the field has the focus
// and is empty, where the line edit itself hides it: the same text, in the
// hint's colour, centred over the field. It follows the field's hint as it
// changes.
void keepShownWhileFocused(QLineEdit* field);

} // namespace fieldhint
