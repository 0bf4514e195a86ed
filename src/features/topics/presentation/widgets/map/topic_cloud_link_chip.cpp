/*
 * Draws one link between topics as a tappable pill and builds a wrapping row of such pills.
 * topicCloudLinkChipRow walks a node's links, looks up each target in the cloud and gives the chip
 * callbacks that carry the target's id. A chip measures itself in sizeHint and paints itself in
 * paintEvent from the same constants and fonts, so the two must change together. Taps run through
 * TapSurface, while enterEvent and leaveEvent report the pointer.
 */
#include "features/topics/presentation/widgets/map/topic_cloud_link_chip.h"

#include "features/topic_orbit/domain/orbit_node_kind.h"
#include "features/topics/application/topic_cloud_text.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kChipHeight = 30;
constexpr double kChipPadding = 11;
constexpr double kChipDot = 8;
constexpr double kDotGap = 7;
constexpr double kCountGap = 6;

QFont chipNameFont() { return kitFont(13, 500); }
QFont chipCountFont() { return kitFont(11.5, 500); }

} // namespace

// The wording rests on the same mostlyAiTagged() that filledDot() negates, so the spoken label and
// the dot agree.
QString topicCloudLinkChipLabel(const TopicCloudLink &link, const QString &name)
{
    return QStringLiteral("%1, %2 shared verses, %3")
        .arg(name)
        .arg(link.sharedCount)
        .arg(link.mostlyAiTagged() ? QStringLiteral("mostly AI-tagged") : QStringLiteral("mostly cited"));
}

TopicCloudLinkChip::TopicCloudLinkChip(TopicCloudLink link, QString name, std::function<void()> onTap, bool visited,
                                       std::function<void(bool inside)> onHover, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _link(std::move(link)), _name(std::move(name)), _visited(visited),
      _onHover(std::move(onHover))
{
    // Reads the members, because the link and name parameters were already moved from in the
    // initialiser list.
    setSemantics(this, topicCloudLinkChipLabel(_link, _name), true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TopicCloudLinkChip::sizeHint() const
{
    // Sums the parts from left to right: 43 px of fixed space plus the two texts. A name of 60.2
    // px and a count of 14.1 px give 117.3, rounded up to 118 so that the count is not cut.
    const double width = kChipPadding * 2 + kChipDot + kDotGap +
                         QFontMetricsF(chipNameFont()).horizontalAdvance(_name) + kCountGap +
                         QFontMetricsF(chipCountFont()).horizontalAdvance(topicCloudCount(_link.sharedCount));
    return {int(std::ceil(width)), int(kChipHeight)};
}

void TopicCloudLinkChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintPill(painter, box, AppColors::surface(), AppColors::border(), 1.0);
    if (isPressed())
        paintPill(painter, box, withAlpha(AppColors::text(), 0.08));
    const QColor topic = QColor::fromRgba(orbitNodeKindColor(OrbitNodeKind::topic));
    const double mid = height() / 2.0;
    double x = kChipPadding;
    // The 1.5 px pen is centred on the outline, hence the inset of 0.75 px on each side. With x at
    // 11 the ellipse starts at 11.75 and is 6.5 px wide; with its pen it covers 11 to 19, the full
    // kChipDot, whether filled or hollow.
    const QRectF dot(x + 0.75, mid - kChipDot / 2 + 0.75, kChipDot - 1.5, kChipDot - 1.5);
    painter.setPen(QPen(filledDot() ? topic : AppColors::textMuted(), 1.5));
    painter.setBrush(filledDot() ? QBrush(topic) : QBrush(Qt::NoBrush));
    painter.drawEllipse(dot);
    x += kChipDot + kDotGap;
    const QFont nameFont = chipNameFont();
    const double nameWidth = QFontMetricsF(nameFont).horizontalAdvance(_name);
    painter.setFont(nameFont);
    painter.setPen(_visited ? AppColors::textSecondary() : AppColors::text());
    // The spare pixel leaves room for a last glyph that reaches past its advance, which drawText
    // would clip at the rectangle's edge.
    painter.drawText(QRectF(x, 0, nameWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, _name);
    x += nameWidth + kCountGap;
    painter.setFont(chipCountFont());
    painter.setPen(AppColors::textMuted());
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     topicCloudCount(_link.sharedCount));
}

void TopicCloudLinkChip::enterEvent(QEnterEvent *event)
{
    // TapSurface still needs the event for its own handling; _onHover is optional and may be
    // empty.
    TapSurface::enterEvent(event);
    if (_onHover)
        _onHover(true);
}

void TopicCloudLinkChip::leaveEvent(QEvent *event)
{
    TapSurface::leaveEvent(event);
    if (_onHover)
        _onHover(false);
}

// The returned chips are children of the row and are deleted with it, so the list must not be used
// after the row is gone. Links whose target is not in the cloud get no chip, so the list can be
// shorter than node.links.
TopicCloudLinkChipRow topicCloudLinkChipRow(const TopicCloud &cloud, const TopicCloudNode &node,
                                            std::function<void(const QString &)> onTap, QWidget *parent,
                                            const QSet<QString> &visited,
                                            std::function<void(const std::optional<QString> &)> onSpotlight)
{
    TopicCloudLinkChipRow made{.row = new QWidget(parent)};
    auto *wrap = flushWrap(made.row, 6, 6);
    for (const TopicCloudLink &link : node.links) {
        const TopicCloudNode *target = cloud.byId(link.targetId);
        if (!target)
            continue;
        // A copy, because the callbacks live as long as the chip and must not depend on the node
        // that holds the link.
        const QString id = link.targetId;
        // Stays empty without onSpotlight, and the chip then skips its hover call. Otherwise
        // entering sends the id and leaving sends nullopt.
        std::function<void(bool)> onHover;
        if (onSpotlight)
            onHover = [onSpotlight, id](bool inside) { onSpotlight(inside ? std::optional(id) : std::nullopt); };
        auto *chip = new TopicCloudLinkChip(
            link, target->name,
            [onTap, id] {
                if (onTap)
                    onTap(id);
            },
            visited.contains(id), std::move(onHover), made.row);
        wrap->addWidget(chip);
        made.chips.append(chip);
    }
    return made;
}

} // namespace lectorio
