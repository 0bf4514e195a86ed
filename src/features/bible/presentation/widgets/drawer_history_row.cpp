/*
 * Stacks a bold title and a muted subtitle in a padded column on a tappable surface, and paints a
 * pressed tint and a bottom line behind them.
 */
#include "features/bible/presentation/widgets/drawer_history_row.h"

#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

// The base gets the action before it is moved into _action; moving it first would leave the base
// an empty function.
DrawerHistoryRow::DrawerHistoryRow(QString title, QString subtitle, std::function<void()> onTap, QWidget *parent)
    : TapSurface(onTap, parent), _title(std::move(title)), _subtitle(std::move(subtitle)), _action(std::move(onTap))
{
    setObjectName(QStringLiteral("DrawerHistoryRow"));
    setSemantics(this, _title, true);
    auto *column = paddedColumn(this, QMargins(0, 10, 0, 10), 3);
    column->addWidget(new KitText(_title, {.font = kitFont(15, 700)}));
    column->addWidget(new KitText(_subtitle, {.font = kitFont(13), .colour = &AppColors::textMuted}));
}

void DrawerHistoryRow::activate()
{
    if (_action)
        _action();
}

void DrawerHistoryRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (isPressed())
        painter.fillRect(rect(), withAlpha(AppColors::text(), 0.05));
    // Painted after the tint, so a press does not wash over the line.
    painter.fillRect(QRectF(0, height() - 1, width(), 1), withAlpha(AppColors::border(), 0.7));
}

} // namespace lectorio
