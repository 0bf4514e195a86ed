#pragma once

// A page's first field takes the keys when the page arrives on the screen, so that what is typed
// at once goes into it. Focus given while a page is still being built, before it is shown, is not
// moved to it when it is laid into a window already shown.

class QWidget;

namespace lectorio {

// `field` takes the focus the first time it is shown; a field the user or the page focused
// otherwise by then keeps it.
void focusOnArrival(QWidget &field);

} // namespace lectorio
