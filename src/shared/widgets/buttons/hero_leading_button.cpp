/*
 * Chooses between a menu and a back button for a header.
 */
#include "shared/widgets/buttons/hero_leading_button.h"

#include "shared/navigation/router.h"
#include "shared/widgets/buttons/hero_circle_button.h"

#include <QPointer>

namespace lectorio {

QWidget *heroLeadingButton(Router *router, const QString &backObjectName)
{
    // Decided once, when the button is made; later navigation does not change its kind. Both
    // buttons are created without a parent, so the caller must give them one or delete them.
    if (!router || !router->canPop())
        return new HeroMenuButton;
    auto *back = new HeroCircleButton(QStringLiteral("arrow_back"), QStringLiteral("Back"));
    back->setObjectName(backObjectName);
    QPointer<Router> routerRef(router);
    QObject::connect(back, &QAbstractButton::clicked, back, [routerRef] {
        if (routerRef)
            routerRef->pop();
    });
    return back;
}

} // namespace lectorio
