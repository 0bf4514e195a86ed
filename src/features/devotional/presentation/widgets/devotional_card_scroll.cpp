#include "features/devotional/presentation/widgets/devotional_card_scroll.h"

#include "shared/widgets/layout/plain_scroll_area.h"

#include <QScrollArea>

namespace lectorio {

QScrollArea *devotionalCardScroll(QWidget *page)
{
    auto *scroll = new QScrollArea;
    makePlainVerticalScroll(*scroll);
    scroll->setWidget(page);
    // The area fills its page by default.
    page->setAutoFillBackground(false);
    keepPageFittedToViewport(*scroll);
    return scroll;
}

} // namespace lectorio
