#pragma once

// The top floor of the screens: the one place that knows every area's
// screens. The program and the tests install it; nothing in ui/ includes it.
namespace allscreens {

// Makes every screen id open its area's screen through screens::make.
void install();

} // namespace allscreens
