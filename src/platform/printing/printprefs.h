#pragma once

#include "base/result.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The print block of the workstation's preferences: paper type, copies,
// switches, footers and the 28 invoice captions. Readers give the value a
// print path assumes when a key is absent.
namespace printprefs {

// `papertype`: 1 A4, 2 roll 80 mm, 3 roll 58 mm, 4 A5; 1 when absent.
int papertype();
// `papercount`: copies printed right after a sale is saved; 1 when absent.
int papercount();
// `fonysize`: stored only; 12 when absent.
int fonysize();
// `bool1` .. `bool8`: off when absent.
bool switchOn(int n);
// `textf1`, the invoice footer; none when absent (each caller has its own
// default footer).
std::optional<QString> textf1();
// `textf2`, the report footer; empty when absent.
QString textf2();
// `text1` .. `text28`; empty when absent.
QString caption(int n);

// The 28 default captions, caption n at index n - 1.
const QStringList& defaultCaptions();

// Writes the first-start block: `papertype` 1, `papercount` 1, `fonysize`
// 20, `bool1` .. `bool6` off, empty `textf1` and `textf2`, and the 28
// default captions. Writes neither `bool7`, `bool8` nor the printers.
void saveDataprinter();

// The first-start check: writes the block when `papertype` is absent or 0,
// so that print settings that exist are never overwritten. True when it
// wrote.
bool gets();

// What the print settings screen keeps until its Save: everything of the
// block but the printers and the captions.
struct ScreenSettings {
    int paperType = 1;          // `papertype`, written back as loaded when outside 1 to 4
    int copies = 1;             // `papercount`, likewise
    QString fontSize;           // `fonysize` as decimal digits; no control edits it
    QString salesFooter;        // `textf1`
    QString reportFooter;       // `textf2`
    std::array<bool, 8> switches{}; // `bool1` .. `bool8`
};

// The block as stored, each absent key at the screen's own default:
// paper type 1, one copy, font size 12, empty footers, switches off.
ScreenSettings loadSettings();
// Writes `papertype`, `papercount`, `fonysize`, `bool1` .. `bool8`, `textf1`
// and `textf2`, in this order, and keeps them in the file at once. Fails
// with `preferencesNotWritten` when the file cannot be written.
Status saveSettings(const ScreenSettings& settings);

// The 28 caption fields of the captions dialog: caption n as stored (an
// empty stored caption stays empty), or default caption n when absent.
QStringList captionFields();
// Writes all 28 captions from the fields: a field with no characters at
// all stores its default caption, one of blanks stores the blanks.
Status saveCaptions(const QStringList& fields);

} // namespace printprefs
