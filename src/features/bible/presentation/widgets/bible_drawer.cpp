#include "features/bible/presentation/widgets/bible_drawer.h"

#include "routes/placeholder_screen.h"

#include <QVBoxLayout>

namespace lectorio {

BibleDrawer::BibleDrawer(Router &router, bool docked, QWidget *parent) : QWidget(parent), _router(router), _docked(docked)
{
    setObjectName(QStringLiteral("BibleDrawer"));
    auto *column = new QVBoxLayout(this);
    column->addWidget(pageTitleLabel(QStringLiteral("BibleDrawer"), this), 0, Qt::AlignCenter);
}

} // namespace lectorio
