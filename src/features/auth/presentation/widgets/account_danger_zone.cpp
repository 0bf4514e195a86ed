/*
 * Stacks a heading, a warning and an outlined button in a card with a half-transparent red edge,
 * and passes the caller's callback straight to the button.
 */
#include "features/auth/presentation/widgets/account_danger_zone.h"

#include "features/auth/presentation/widgets/account_buttons.h"
#include "features/auth/presentation/widgets/auth_buttons.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QVBoxLayout>

namespace lectorio {
AccountDangerZone::AccountDangerZone(std::function<void()> onDelete, QWidget *parent)
    : DecoratedBox([] { return stainedGlassCardDecoration(kAccountCardRadius, withAlpha(kAuthDangerRed, 0.5)); }, parent)
{
    setObjectName(QStringLiteral("AccountDangerZone"));
    auto *column = paddedColumn(this, QMargins(16, 16, 16, 16), 8);
    column->addWidget(new KitText(QStringLiteral("Delete account"), {.font = kitFont(16, 700)}));
    column->addWidget(new KitText(QStringLiteral("Permanently delete your account and all of your data — notes, topics, "
                                                 "references, and library."),
                                  {.font = kitFont(14), .colour = &AppColors::textSecondary, .lineHeight = 1.4}));
    column->addSpacing(4);
    // Outline takes colour functions, so the constant is wrapped in one; using it for content and
    // border gives the label and the edge the same red.
    const ColourRole danger = [] { return kAuthDangerRed; };
    // The empty icon name leaves the label alone on the button. Nothing here asks the user to
    // confirm, so a confirmation has to happen inside `onDelete`.
    _delete = new AccountButton(QString(), QStringLiteral("Delete account"), AccountButton::Outline{danger, danger},
                                std::move(onDelete));
    column->addWidget(_delete);
}

} // namespace lectorio
