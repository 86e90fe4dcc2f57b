#pragma once

class QLineEdit;

// Fields that hold one value that is not prose: a phone number, an
// identifier (NIF, RC, NIS, AI, article), a code, an e-mail address, a
// file name. In an Arabic screen their groups would be laid out as
// separate runs from right to left ("56 34 12 0550"); the text a field
// holds is the value itself, so it cannot carry the marks of bidi::ltr()
// (base/bidi.h), which labels and other shown texts use instead.
namespace valuefield {

// Lays the field's text out left to right as one unit, kept at the edge
// from which the screen's language reads (the right in Arabic).
void keepLeftToRight(QLineEdit* field);

} // namespace valuefield
