#pragma once

#include "documents/engine/document.h"

#include <functional>

// While a watcher is set, every document doc::output::writeFile is asked
// to write is handed to it first: a test reads back how the program's own
// documents lay out. None by default.
namespace doc::output {

using Watcher = std::function<void(const Document&)>;
void setWatcher(Watcher watcher);

} // namespace doc::output
