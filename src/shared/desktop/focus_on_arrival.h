#pragma once

// A page's first field takes the keys when the page arrives on the screen, so that what is typed
// at once goes into it. Focus given while a page is still being built, before it is shown, is not
// moved to it when it is laid into a window already shown.

class QWidget;

namespace lectorio {

// `field` takes the focus the first time it is shown; a field the user or the page focused
// otherwise by then keeps it.
void focusOnArrival(QWidget &field);

// A screen whose keys (an answer's letter, Enter, Tab among its controls) must reach it takes the
// focus each time it shows with nothing in its window holding it: a page leaving gives up its
// focus, and nothing else takes it.
void holdKeysOnArrival(QWidget &screen);
// The screen takes the focus when nothing in its shown window holds it, as after a rebuild took a
// focused control away.
void takeKeysIfFree(QWidget &screen);

} // namespace lectorio
