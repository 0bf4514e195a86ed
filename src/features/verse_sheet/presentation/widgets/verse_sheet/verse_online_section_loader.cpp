/*
 * Places one loading ring in a column, centred across the width, with margins that keep it clear
 * of what stands above and below.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_online_section_loader.h"

#include "shared/widgets/status/loading_ring.h"

#include <QVBoxLayout>

namespace lectorio {

OnlineSectionLoader::OnlineSectionLoader(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OnlineSectionLoader"));
    auto *centre = new QVBoxLayout(this);
    centre->setContentsMargins(0, 8, 0, 8);
    centre->addWidget(new LoadingRing(this, 22, 2), 0, Qt::AlignHCenter);
}

} // namespace lectorio
