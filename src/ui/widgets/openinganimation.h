#pragma once

#include <QWidget>

#include <functional>

// The opening of a dialog's panel: over 300 ms it grows from 0.8 of its
// size to its own on an elastic curve, and fades in from nothing on an
// ease-in-out curve. The widgets inside work meanwhile; only their drawing
// is scaled and faded.
namespace openinganimation {

inline constexpr int durationMs = 300;

// Starts the opening of `panel`; `finished` runs once it has ended (not
// when the panel goes first).
void start(QWidget* panel, std::function<void()> finished = {});

// Whether the opening of `panel` is still running.
bool running(const QWidget* panel);

} // namespace openinganimation
