#pragma once

class QFrame;

// The look of the panels that float over a selling screen (the product
// panel, the client panel): a white card with rounded corners, a thin grey
// border and a soft shadow under it. The frame's object name must be set
// first: the style is bound to it.
namespace floatingcard {

void apply(QFrame* panel);

} // namespace floatingcard
