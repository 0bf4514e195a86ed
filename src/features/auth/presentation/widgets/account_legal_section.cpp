/*
 * Builds a card of fixed-height rows, where a tap on a row calls the shared `open` callback with
 * that row's route. The section itself does not navigate; the caller's callback decides what
 * opening means. Rows paint their own pressed tint and separator beneath their icon and text.
 */
#include "features/auth/presentation/widgets/account_legal_section.h"

#include "features/auth/presentation/widgets/account_buttons.h"

#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kLegalRowHeight = 52;

} // namespace

// The base class wants a callback without arguments, so the route is bound into a lambda. It
// captures the parameter, not `_route`, because the base is constructed before the members. An
// empty `open` makes the tap do nothing.
_LegalRow::_LegalRow(const QString &icon, const QString &label, const QString &route, bool isLast,
                     std::function<void(const QString &)> open, QWidget *parent)
    : TapSurface([open = std::move(open), route] {
          if (open)
              open(route);
      }, parent),
      _label(label), _route(route), _isLast(isLast)
{
    setObjectName(QStringLiteral("LegalRow:") + label);
    setFixedHeight(kLegalRowHeight);
    setSemantics(this, label, true);
    auto *row = paddedRow(this, QMargins(4, 0, 4, 0), 12);
    row->addWidget(new KitIcon(icon, 22, &AppColors::primary), 0, Qt::AlignVCenter);
    row->addWidget(new KitText(label, {.font = kitFont(15, 600), .wrap = false}), 1, Qt::AlignVCenter);
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 20, &AppColors::textMuted), 0, Qt::AlignVCenter);
}

void _LegalRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The tint goes down first, so the separator is painted over it and keeps its colour while the
    // row is pressed.
    if (isPressed())
        painter.fillRect(rect(), withAlpha(AppColors::primary(), 0.08));
    // A one-pixel strip along the bottom edge, at y = 51 in a row 52 high; the last row has no
    // neighbour to be parted from.
    if (!_isLast)
        painter.fillRect(QRect(0, height() - 1, width(), 1), AppColors::border());
}

AccountLegalSection::AccountLegalSection(std::function<void(const QString &)> open, QWidget *parent)
    : DecoratedBox([] { return stainedGlassCardDecoration(kAccountCardRadius); }, parent)
{
    setObjectName(QStringLiteral("AccountLegalSection"));
    auto *column = paddedColumn(this, QMargins(16, 16, 16, 8), 4);
    column->addWidget(new KitText(QStringLiteral("Legal"), {.font = kitFont(16, 700)}));
    // `open` is copied into both rows, not moved, as the second still needs it. The `true` marks
    // the end of the list and must move along if a row is added after it.
    _rows = {new _LegalRow(QStringLiteral("description_outlined"), QStringLiteral("Terms of Service"),
                           QStringLiteral("/legal/terms"), false, open),
             new _LegalRow(QStringLiteral("privacy_tip_outlined"), QStringLiteral("Privacy Policy"),
                           QStringLiteral("/legal/privacy"), true, open)};
    for (_LegalRow *row : _rows)
        column->addWidget(row);
}

} // namespace lectorio
