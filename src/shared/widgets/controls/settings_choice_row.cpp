/*
 * Builds a tappable settings row from a title, a value and a chevron, and describes title and
 * value together as one semantic node. Painting lays a faint tint over the row while it is pressed
 * and then the bottom line. The line has its own function because the switch row draws the same
 * one.
 */
#include "shared/widgets/controls/settings_choice_row.h"

#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>

namespace lectorio {

void paintSettingsRowLine(QWidget &row)
{
    QPainter painter(&row);
    painter.fillRect(QRectF(0, row.height() - 0.5, row.width(), 0.5), AppColors::border());
}

SettingsChoiceRow::SettingsChoiceRow(QString title, QString value, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    auto *layout = paddedRow(this, QMargins(0, 14, 0, 14), 0);
    auto *label = new KitText(title, {.font = kitFont(16), .colour = &AppColors::text, .wrap = false});
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    layout->addWidget(label);
    layout->addSpacing(12);
    auto *shown = new KitText(value, {.font = kitFont(14), .colour = &AppColors::textSecondary, .wrap = false,
                                      .alignment = Qt::AlignRight | Qt::AlignVCenter});
    shown->setObjectName(QStringLiteral("SettingsChoiceValue"));
    // Ignored makes the layout disregard the text's own width, so with stretch 1 the value gets
    // what the title, gaps and chevron leave.
    shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(shown, 1, Qt::AlignVCenter);
    layout->addSpacing(6);
    layout->addWidget(new KitIcon(QStringLiteral("chevron_right"), 18, &AppColors::textMuted), 0, Qt::AlignVCenter);
    setSemantics(this, title + QStringLiteral(", ") + value, true);
}

void SettingsChoiceRow::paintEvent(QPaintEvent *)
{
    if (isPressed())
        QPainter(this).fillRect(rect(), withAlpha(AppColors::text(), 0.06));
    // Drawn after the tint so that it stays on top; the temporary painter above has already ended,
    // as a widget takes one active painter at a time.
    paintSettingsRowLine(*this);
}

} // namespace lectorio
