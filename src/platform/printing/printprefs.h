#pragma once

#include <QString>
#include <QStringList>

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

} // namespace printprefs
