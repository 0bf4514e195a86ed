#pragma once

// Lines of a text layout at a fixed step, each centred in its step as a line
// height spreads it.

class QTextLayout;

namespace lectorio {

// Lays the layout's text out at the width (at least 1) and gives the height
// of the lines, one step each.
double layOutSteppedLines(QTextLayout &layout, double width, double step);

} // namespace lectorio
