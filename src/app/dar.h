#pragma once

// The primary display's size, in the units the window manager takes.
namespace dar {

double getscreenWidth();
double getscreenHeight();

} // namespace dar
