/*
 * Shows the hovered topic's name, counts and relation to the selection in a box beside the
 * pointer. The holder signals only real changes, and follow() answers by reading it again and
 * doing just the work needed: texts and size for another node, a move for another position. _shown
 * and _placedFor remember what was last applied; a new cloud or selection clears _shown so that
 * the texts are written again.
 */
#include "features/topics/presentation/widgets/map/topics_map_tooltip.h"

#include "features/topics/application/topic_cloud_text.h"
#include "features/topics/application/topic_map_rules.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kTipShadow = 6; // room around the box for its shadow
constexpr double kTipRadius = 10;

} // namespace

void TopicsMapHoverHolder::set(std::optional<TopicsMapHover> hover)
{
    // Two absent hovers are equal; two present ones must share the node and the position. _value
    // is read only after both are known to be present.
    const bool same = hover.has_value() == _value.has_value() &&
                      (!hover || (hover->node == _value->node && hover->position == _value->position));
    if (same)
        return;
    _value = hover;
    Q_EMIT changed();
}

TopicsMapTooltip::TopicsMapTooltip(TopicCloudPtr cloud, TopicsMapHoverHolder &hover, QWidget *stage)
    : QWidget(stage), _cloud(std::move(cloud)), _hover(hover)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    // The margins hold the shadow's room plus the box's own padding, 12 at the sides and 10 above
    // and below. The text limit of 250 - 24 = 226 takes off both side paddings.
    auto *column = paddedColumn(this, QMargins(kTipShadow + 12, kTipShadow + 10, kTipShadow + 12, kTipShadow + 10), 3);
    const int textWidth = maxWidth - 24;
    _name = new KitText(QString(), {.font = kitFont(13.5, 600)}, this);
    _counts = new KitText(QString(), {.font = kitFont(12), .colour = &AppColors::textSecondary}, this);
    _relation = new KitText(QString(), {.font = kitFont(12), .colour = &AppColors::textMuted}, this);
    for (KitText *text : {_name, _counts, _relation}) {
        text->setMaximumWidth(textWidth);
        column->addWidget(text);
    }
    hide();
    connect(&_hover, &TopicsMapHoverHolder::changed, this, [this] { follow(); });
}

void TopicsMapTooltip::setCloud(TopicCloudPtr cloud)
{
    _cloud = std::move(cloud);
    _shown = nullptr;
    follow();
}

void TopicsMapTooltip::setSelected(const TopicCloudNode *selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    // The relation line depends on the selection, so it must be rewritten even though the hovered
    // node is the same.
    _shown = nullptr;
    follow();
}

QStringList TopicsMapTooltip::lines() const { return {_name->text(), _counts->text(), _relation->text()}; }

// Hiding forgets the node, so its texts and size are worked out again when the pointer returns to
// it.
void TopicsMapTooltip::follow()
{
    const std::optional<TopicsMapHover> &hover = _hover.value();
    if (!hover || !hover->node || !_cloud) {
        hide();
        _shown = nullptr;
        return;
    }
    if (hover->node != _shown) {
        _shown = hover->node;
        _name->setText(_shown->name);
        _counts->setText(topicsMapVerseLine(*_shown));
        _relation->setText(topicsMapRelationLine(*_cloud, *_shown, _selected));
        // As wide as its longest line up to the limit; wrapped lines then set the height.
        const int width = std::min(layout()->sizeHint().width(), maxWidth + 2 * kTipShadow);
        resize(width, layout()->heightForWidth(width));
        // A new size may need another place, so the remembered position is reset and the step
        // below moves the box even if the pointer stood still.
        _placedFor = {-1, -1};
    }
    if (hover->position != _placedFor) {
        _placedFor = hover->position;
        const QSizeF box = QSizeF(size()) - QSizeF(2 * kTipShadow, 2 * kTipShadow);
        const QPointF at = topicsMapBesidePointer(QSizeF(parentWidget()->size()), box, hover->position);
        // The place is worked out for the visible box, without its shadow, then shifted back to
        // the widget's corner: a box at (100, 80) puts the widget at (94, 74).
        move((at - QPointF(kTipShadow, kTipShadow)).toPoint());
    }
    if (!isVisible()) {
        show();
        // Raised on each showing, since the search may have raised itself above the tooltip in the
        // meantime.
        raise();
    }
}

void TopicsMapTooltip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(kTipShadow, kTipShadow, -kTipShadow, -kTipShadow);
    painter.setPen(Qt::NoPen);
    // Three faint layers, each a pixel larger and all shifted down by 2, add up to a shadow that
    // is darkest near the box. The largest reaches 3 + 2 = 5 below it, inside the 6 kept free.
    for (int i = 1; i <= 3; ++i) {
        painter.setBrush(QColor(0, 0, 0, 14));
        painter.drawRoundedRect(box.adjusted(-i, -i + 2, i, i + 2), kTipRadius + i, kTipRadius + i);
    }
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surface());
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kTipRadius, kTipRadius);
}

} // namespace lectorio
