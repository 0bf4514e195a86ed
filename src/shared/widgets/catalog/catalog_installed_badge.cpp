/*
 * Shows that an item is installed and, if the caller passes a callback, offers its removal. The
 * badge keeps no install state: a tap runs the callback directly, so asking for confirmation and
 * replacing the badge afterwards are up to the caller.
 */
#include "shared/widgets/catalog/catalog_installed_badge.h"

#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/text/kit_semantics.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>

namespace lectorio {

namespace {

class CatalogRemoveButton final : public TapSurface {
public:
    explicit CatalogRemoveButton(std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        setObjectName(QStringLiteral("CatalogRemoveButton"));
        setToolTip(QStringLiteral("Remove from device"));
        setSemantics(this, QStringLiteral("Remove"), true);
        // The row has no vertical margins, so this minimum is what keeps the tap area tall enough
        // around the small icon and text.
        setMinimumHeight(36);
        auto *row = paddedRow(this, QMargins(10, 0, 10, 0), 4);
        row->addWidget(new KitIcon(QStringLiteral("delete_outline"), 18, &AppColors::textSecondary));
        row->addWidget(new KitText(QStringLiteral("Remove"),
                                   {.font = kitFont(13, 600), .colour = &AppColors::textSecondary, .wrap = false}));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
};

// Returns a widget without a parent; the caller has to put it into a layout that adopts it.
QWidget *installedMark()
{
    auto *mark = new QWidget;
    auto *row = flushRow(mark, 4);
    row->addWidget(new KitIcon(QStringLiteral("check_circle"), 18, &AppColors::accent));
    row->addWidget(new KitText(QStringLiteral("Installed"), {.font = kitFont(13, 600), .colour = &AppColors::accent, .wrap = false}));
    mark->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return mark;
}

} // namespace

CatalogInstalledBadge::CatalogInstalledBadge(std::function<void()> onRemove, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CatalogInstalledBadge"));
    auto *wrap = flushWrap(this, 10, 2, Qt::AlignRight);
    wrap->addWidget(installedMark());
    // Tested before the callback is moved away. Without one, _remove stays null, and so does what
    // removeButton() returns.
    if (onRemove) {
        _remove = new CatalogRemoveButton(std::move(onRemove));
        wrap->addWidget(_remove);
    }
}

} // namespace lectorio
