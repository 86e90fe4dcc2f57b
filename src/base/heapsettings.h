#pragma once

// How the process holds the memory it frees.
namespace heapsettings {

// Keeps the memory the program frees for its next allocations instead of
// giving it back to the system at every free: a report of a year reads
// tens of megabytes of rows, and taking that memory from the system again
// at each report costs a page fault a page, which on some machines costs
// more than reading the rows. What a large document freed is given back
// by giveBackFreed(). Does nothing where the C library has no such
// setting.
void keepFreedMemory();

// Gives the memory the process holds free back to the system, wherever it
// lies in the heap: called once a report's document is written and its
// rows are gone, so that one long document does not leave the process at
// its peak for the rest of the day.
void giveBackFreed();

} // namespace heapsettings
