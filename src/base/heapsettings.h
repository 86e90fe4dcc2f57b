#pragma once

// How the process holds the memory it frees.
namespace heapsettings {

// Keeps the memory the program frees for its next allocations instead of
// giving it back to the system at every free: a report of a year reads
// tens of megabytes of rows, and taking that memory from the system again
// at each report costs a page fault a page, which on some machines costs
// more than reading the rows. The process then holds on to its largest
// report's memory until it ends. Does nothing where the C library has no
// such setting.
void keepFreedMemory();

} // namespace heapsettings
