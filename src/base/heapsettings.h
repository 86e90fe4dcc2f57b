#pragma once

// How the process holds the memory it frees.
namespace heapsettings {

// The process's one policy for the memory it frees, and the only place
// that sets the C library's heap settings: freed memory stays with the
// process for its next allocations instead of going back to the system at
// every free. A report of a year reads tens of megabytes of rows, and the
// PDF writer takes and frees a 10 MB buffer a page; taking that memory from
// the system again each time costs a page fault a page, which on some
// machines costs more than reading the rows or drawing the page. What a
// large document freed is given back by giveBackFreed(). Set at the start
// of the program and by the PDF writer; the first call sets it and later
// ones leave it as it is. Does nothing where the C library has no such
// setting.
void keepFreedMemory();

// Gives the memory the process holds free back to the system, wherever it
// lies in the heap: called once a report's document is written and its
// rows are gone, so that one long document does not leave the process at
// its peak for the rest of the day.
void giveBackFreed();

} // namespace heapsettings
