/*
 * Builds the head of a topic page out of three pieces: round tinted icon buttons, the card holding
 * description and count, and the scan button in its animated ring. The constructors assemble the
 * child widgets once and pass each tap callback on to the surface that receives the tap. The
 * colours of the icon buttons and the sparkle are derived from one accent and the current surface,
 * darker on a light surface and lighter on a dark one. The card paints its own background and
 * colour bar, so its layout margins must leave room for the bar.
 */
#include "features/topics/presentation/widgets/detail/topic_detail_hero.h"

#include "features/topics/presentation/widgets/topic_form_parts.h"

#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kHeroBarWidth = 5;
constexpr double kHeroRadius = 16;

// A luminance of exactly 0.5 counts as dark.
bool isLightSurface(const QColor &surface) { return relativeLuminance(surface) > 0.5; }

} // namespace

// The tooltip doubles as the accessible name, since the button shows no text of its own.
TopicHeroIconButton::TopicHeroIconButton(QString icon, QString tooltip, QColor color, std::function<void()> onTap,
                                         QWidget *parent)
    : TapSurface(std::move(onTap), parent), _icon(std::move(icon)), _color(color)
{
    setFixedSize(kSize, kSize);
    setToolTip(tooltip);
    setSemantics(this, tooltip, true);
}

// Pulls the icon away from the surface to keep it readable: with linear blending a topic channel
// of 200 becomes about 110 on a light surface and about 230 on a dark one. Fill and border are
// translucent, so the surface shows through both.
TopicHeroIconButton::Tint TopicHeroIconButton::tintFor(const QColor &topic, const QColor &surface)
{
    if (isLightSurface(surface))
        return {lerpColor(topic, Qt::black, 0.45), withAlpha(topic, 0.30), withAlpha(lerpColor(topic, Qt::black, 0.35), 0.55)};
    return {lerpColor(topic, Qt::white, 0.55), withAlpha(topic, 0.22), withAlpha(topic, 0.45)};
}

void TopicHeroIconButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Worked out on each paint from the surface of the moment, so a changed surface needs a
    // repaint and no stored state.
    const Tint tint = tintFor(_color, AppColors::surface());
    painter.setPen(QPen(tint.border, 1));
    painter.setBrush(isPressed() ? tint.fill.darker(115) : tint.fill);
    // The half-pixel inset centres the 1-pixel pen inside the widget: a 36-pixel button draws its
    // circle from 0.5 to 35.5, and the outline is not cut at the edges.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    paintIcon(painter, rect(), _icon, std::nullopt, tint.icon, 18);
}

TopicHeroCard::TopicHeroCard(const std::optional<QString> &description, const QString &count, QColor color,
                             std::function<void()> onEdit, std::function<void()> onShare, QWidget *parent)
    : QWidget(parent), _color(color)
{
    setObjectName(QStringLiteral("TopicHeroCard"));
    // The left margin is 5 + 16 = 21 pixels. The bar in paintEvent covers 6 to 11, which leaves 10
    // clear before the content; move the two together.
    auto *column = paddedColumn(this, QMargins(kHeroBarWidth + 16, 14, 14, 14), 12);
    // A missing, empty or blank description all end up empty here, and the inset is then left out
    // altogether.
    const QString trimmed = description.value_or(QString()).trimmed();
    if (!trimmed.isEmpty()) {
        auto *inset = new DecoratedBox([] { return frostedInsetDecoration(12); });
        inset->setObjectName(QStringLiteral("TopicDescription"));
        auto *insetColumn = new QVBoxLayout(inset);
        insetColumn->setContentsMargins(14, 12, 14, 12);
        insetColumn->addWidget(new KitText(trimmed, {.font = kitFont(15), .lineHeight = 1.4}));
        column->addWidget(inset);
    }
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    _count = new KitText(count, {.font = kitFont(14, 600), .colour = &AppColors::textSecondary, .wrap = false});
    row->addWidget(_count, 0, Qt::AlignVCenter);
    row->addStretch(1);
    _edit = new TopicHeroIconButton(QStringLiteral("edit"), QStringLiteral("Edit topic"), color, std::move(onEdit));
    _share = new TopicHeroIconButton(QStringLiteral("share"), QStringLiteral("Share topic"), color, std::move(onShare));
    row->addWidget(_edit);
    row->addWidget(_share);
    column->addLayout(row);
}

QString TopicHeroCard::countText() const { return _count->text(); }

void TopicHeroCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The background goes first, as the bar is drawn over it.
    paintBoxDecoration(painter, rect(), gradientCardDecoration(kHeroRadius, {.shadow = false}), false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_color);
    // The bar stops 12 pixels short of top and bottom, so a card 100 high gets a bar of 76. The
    // radius is half the width, which makes the ends round.
    painter.drawRoundedRect(QRectF(6, 12, kHeroBarWidth, height() - 24), 2.5, 2.5);
}

// Uses the same blends as the icon in TopicHeroIconButton::tintFor; change both to keep the
// sparkle and the buttons alike.
QColor TopicScanCtaButton::iconColorFor(const QColor &accent, const QColor &surface)
{
    return isLightSurface(surface) ? lerpColor(accent, Qt::black, 0.45) : lerpColor(accent, Qt::white, 0.55);
}

TopicScanCtaButton::TopicScanCtaButton(std::function<void()> onTap, QColor accent, QString subtitle, QWidget *parent)
    : QWidget(parent), _subtitle(std::move(subtitle))
{
    setObjectName(QStringLiteral("TopicScanCtaButton"));
    auto *content = new DecoratedBox([] { return BoxDecoration{.color = AppColors::surface(), .radii = CornerRadii::all(12)}; });
    auto *row = paddedRow(content, QMargins(16, 12, 16, 12), 10);
    row->addStretch(1);
    // The accent is captured by value because the colour callback outlives this constructor.
    row->addWidget(new KitIcon(QStringLiteral("auto_awesome"), 19,
                               [accent] { return iconColorFor(accent, AppColors::surface()); }),
                   0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitText(kTitle, {.font = kitFont(15, 700),
                                          .colour = [] { return legibleOn(AppColors::surface()); },
                                          .wrap = false}));
    if (!_subtitle.isEmpty())
        texts->addWidget(new KitText(_subtitle, {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}));
    row->addLayout(texts);
    row->addStretch(1);
    // Nesting runs content, ring, tappable card. The radius of 14 is the content's 12 plus the
    // stroke of 2, so the inner and outer corners stay concentric, and the card around it uses 14
    // as well.
    auto *ring = new AnimatedGradientBorder(content, {.radius = 14,
                                                   .strokeWidth = 2,
                                                   .colors = topicScanRingColors(),
                                                   .duration = std::chrono::milliseconds(5200),
                                                   .active = true});
    auto *layout = flushColumn(this);
    auto *card = new InteractiveCard(ring, std::move(onTap), CornerRadii::all(14));
    _face = card;
    layout->addWidget(card);
}

} // namespace lectorio
