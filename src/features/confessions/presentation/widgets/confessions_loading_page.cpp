/*
 * Returns a parentless page that the caller must place or delete, with the ring centred sideways
 * and at least 60 pixels above it.
 */
#include "features/confessions/presentation/widgets/confessions_loading_page.h"

#include "shared/widgets/status/loading_ring.h"

#include <QVBoxLayout>

namespace lectorio {

QWidget *confessionsLoadingPage()
{
    auto *page = new QWidget;
    auto *centre = new QVBoxLayout(page);
    centre->setContentsMargins(0, 60, 0, 0);
    centre->addWidget(new LoadingRing(nullptr, 28, 3), 0, Qt::AlignHCenter);
    return page;
}

} // namespace lectorio
