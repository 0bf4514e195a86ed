/*
 * Hosts the drawer at a fixed share of the window's width, creating it on the first place call and
 * afterwards only resizing and moving it.
 */
#include "shared/widgets/shell/drawer_host_panel.h"

#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/widgets/shell/shell_panels.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

DrawerHostPanel::DrawerHostPanel(Router &router, AppServices &services, QWidget *parent)
    : QWidget(parent), _router(router), _services(services)
{
    setObjectName(QStringLiteral("DrawerHostPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void DrawerHostPanel::place(const QSize &size, double x)
{
    if (!_built) {
        _built = true;
        layout()->addWidget(_services.shellPanels().slidingBibleDrawer(_router));
    }
    const QSize box(int(std::lround(size.width() * kWidthFraction)), size.height());
    // A 400-pixel window gives a 300-pixel box. While the drawer slides this size stays the same,
    // so a step costs a move and no new layout.
    if (this->size() != box)
        resize(box);
    move(int(std::lround(x)), 0);
}

void DrawerHostPanel::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), AppColors::surface()); }

} // namespace lectorio
