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
// A routed screen takes the keys each time its page arrives, so that Tab and what is typed reach
// it rather than the rail or the page that opened it; a control of the page, or a text field
// elsewhere, that holds them by then keeps them; `page` is the screen with what frames it. Tab
// from the screen goes to its first control. The screen's focus policy is kept: a click on its
// ground leaves the keys where they are.
void holdKeysWithinPage(QWidget &screen, QWidget &page);
// The screen takes the focus when nothing in its shown window holds it, as after a rebuild took a
// focused control away.
void takeKeysIfFree(QWidget &screen);

} // namespace lectorio
