#pragma once

// A page that scrolls when it does not fit its place in a session card,
// with the card showing through.

class QScrollArea;
class QWidget;

namespace lectorio {

// Takes the page; the area fits it to its width.
[[nodiscard]] QScrollArea *devotionalCardScroll(QWidget *page);

} // namespace lectorio
