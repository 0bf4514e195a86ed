#pragma once

#include "shared/state/nav_slot_option.h"

#include <QList>
#include <QRectF>

#include <functional>

class QWidget;

namespace lectorio {

// Reports the picked option and the window rectangle it was picked from; the
// zero rectangle means "no flight, change at once".
using NavSlotPick = std::function<void(const NavSlotOption &option, const QRectF &from)>;

// Offers the options for a slot anchored at `anchor` (window coordinates).
// For now a plain menu of their labels, which reports the zero rectangle.
void showNavSlotQuickSwap(const QRectF &anchor, QWidget *context, const QList<NavSlotOption> &options,
                          NavSlotPick pick);

} // namespace lectorio
