#pragma once

// A sideways-scrolling row of cards of one height under a fade at its right
// edge: the hub's shelves and heavy verses outside the grid layout.

#include <QList>
#include <QMargins>
#include <QWidget>

namespace lectorio {

// The cards keep their own widths; `inset` pads the row inside the strip.
[[nodiscard]] QWidget *analyzeCardRow(const QList<QWidget *> &cards, int height, int gap, QMargins inset = {});

} // namespace lectorio
