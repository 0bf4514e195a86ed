/*
 * Makes the small pieces that orbit cards are put together from. The free functions each return a
 * new widget under the given parent, which owns it, and differ mainly in font and colour.
 * OrbitCardAction is the one piece that paints itself: it measures its label for a fixed size and
 * draws it within a pill.
 */
#include "features/topic_orbit/presentation/widgets/orbit_card_parts.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/colour_dot.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kKindDot = 8;
constexpr double kActionHeight = 34;
constexpr double kActionPadding = 16;

// Shared by sizeHint and paintEvent, because a label measured in one font and drawn in another
// would not fit its pill.
QFont orbitActionFont() { return kitFont(13, 600); }

} // namespace

QWidget *orbitKindHeader(const QColor &colour, const QString &label, QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *row = flushRow(header, 6);
    row->addWidget(new ColourDot(colour, kKindDot, header), 0, Qt::AlignVCenter);
    // The label takes its colour through a callable, so the colour is captured by copy and does
    // not depend on the caller's reference.
    row->addWidget(new KitText(label.toUpper(), {.font = kitFont(11, 700, 0.8), .colour = [colour] { return colour; },
                                                 .wrap = false},
                               header),
                   1, Qt::AlignVCenter);
    return header;
}

KitText *orbitCardTitle(const QString &text, double size, QWidget *parent)
{
    return new KitText(text, {.font = kitFont(size, 700)}, parent);
}

KitText *orbitCardMeta(const QString &text, QWidget *parent)
{
    // The theme function itself is passed, not a colour read at this moment.
    return new KitText(text, {.font = kitFont(12), .colour = &AppColors::textSecondary}, parent);
}

KitText *orbitCardBody(const QString &text, int maxLines, bool quotation, QWidget *parent)
{
    // Quotations are set larger and in italics, 15 against 13 for plain body text.
    QFont font = kitFont(quotation ? 15 : 13);
    font.setItalic(quotation);
    return new KitText(text, {.font = font, .maxLines = maxLines, .lineHeight = 1.4}, parent);
}

OrbitCardAction::OrbitCardAction(QString label, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label))
{
    // Fixed both ways, so a layout keeps the button at its sizeHint and does not stretch the pill.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSemantics(this, _label, true);
}

QSize OrbitCardAction::sizeHint() const
{
    const double label = QFontMetricsF(orbitActionFont()).horizontalAdvance(_label);
    // Rounded up so that the label is never short of room: a text 80.3 wide gives 80.3 + 32 =
    // 112.3, hence 113.
    return {int(std::ceil(label + kActionPadding * 2)), int(kActionHeight)};
}

void OrbitCardAction::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor primary = AppColors::primary();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The fill is transparent until the button is pressed, when a faint tint of the primary colour
    // shows; the outline stays the same in both states.
    paintPill(painter, box, isPressed() ? withAlpha(primary, 0.12) : QColor(Qt::transparent), primary, 1.0);
    painter.setFont(orbitActionFont());
    painter.setPen(primary);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, _label);
}

} // namespace lectorio
