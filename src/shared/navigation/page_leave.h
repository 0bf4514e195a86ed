#pragma once

// What a page does the moment its navigator takes it off, before the page
// under it shows: its widget goes only once its way out has played, and what
// it ends then (its narration) would change the page below after it showed.

#include <functional>

class QWidget;

namespace lectorio {

// Runs `leaving` once, when the page holding `within` is taken off its navigator.
void whenPageLeaves(QWidget *within, std::function<void()> leaving);
// Runs what everything in `page` asked to run as it leaves.
void notifyPageLeaving(QWidget *page);

} // namespace lectorio
