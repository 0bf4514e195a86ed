/*
 * Places six chips over a canvas of links and drives the pulses between them. A resize sends the
 * current width through topicGraphLayout, and the result goes both to the shared painter and to
 * the chips, so links and circles use the same points. A tick changes the painter's t and updates
 * the canvas alone. Showing and hiding set a flag that the repeat callback reads, so the flag has
 * to change before the callback runs.
 */
#include "features/topics/presentation/widgets/explainers/topic_connection_graph.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/kept_picture.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace lectorio {

// One node: its circle (filled for a hub, outlined for a kind of material)
// with its shadow and icon, and its label under it.
class TopicGraphNodeChip final : public QWidget {
public:
    // A chip that follows the primary colour reads it at each paint, so a palette change shows at once.
    TopicGraphNodeChip(TopicConnectionNode node, bool isCenter, bool followsPrimary, QWidget *parent)
        : QWidget(parent), _node(std::move(node)), _isCenter(isCenter), _followsPrimary(followsPrimary)
    {
        setObjectName(QStringLiteral("TopicGraphNodeChip:") + _node.label);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    [[nodiscard]] const QString &label() const { return _node.label; }
    [[nodiscard]] QRectF circleInParent() const { return topicGraphChipCircle(_node, _isCenter); }

    // The box 100 wide from x − 50 and the circle's top down to the label's foot, widened by the shadow's reach.
    void place(const TopicConnectionNode &node)
    {
        // Takes over the position alone; label, icon and colour stay as constructed. The Topic
        // chip's stored colour can therefore fall behind the palette, which is why painting asks
        // _followsPrimary.
        _node.position = node.position;
        const QRectF circle = circleInParent();
        const QRectF box(_node.position.x() - kTopicGraphChipWidth / 2, circle.top(), kTopicGraphChipWidth,
                         circle.height() + kTopicGraphLabelGap + QFontMetricsF(labelFont()).height());
        const QMarginsF reach = shadowExtent({shadow(_node.colour)});
        // Rounds outwards to whole pixels, so a fractional edge such as the Topic circle's top at
        // 108.9 − 28 = 80.9 is not cut off.
        setGeometry(box.marginsAdded(reach).toAlignedRect());
        update();
    }

protected:
    // The links repaint under the chip on every tick: the chip then costs one blit.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor colour = _followsPrimary ? AppColors::primary() : _node.colour;
        // The key holds the inputs that can change after construction: three colours and the
        // position. The position counts because its fraction shifts the drawing inside the
        // whole-pixel box. Anything new that paintChip reads and that can change belongs in here
        // too.
        const QString key = colourKey({colour, AppColors::surface(), AppColors::text()}) +
                            QStringLiteral("%1,%2").arg(_node.position.x()).arg(_node.position.y());
        _picture.draw(painter, *this, key, [this, &colour](QPainter &into) { paintChip(into, colour); });
    }

private:
    void paintChip(QPainter &painter, const QColor &colour) const
    {
        painter.setRenderHint(QPainter::Antialiasing);
        // Moves the origin to the parent's, so the circle and label below use the same coordinates
        // as place() and the links.
        painter.translate(-QPointF(pos()));
        const QRectF circle = circleInParent();
        const double radius = circle.width() / 2;
        paintBoxShadows(painter, circle, CornerRadii::all(radius), {shadow(colour)});
        if (_isCenter) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawEllipse(circle);
            paintIcon(painter, circle, _node.icon, std::nullopt, Qt::white, 26);
        } else {
            painter.setPen(QPen(colour, 1.6));
            painter.setBrush(AppColors::surface());
            // Inset by half the 1.6 pen, so the stroke's outer edge falls on the circle of radius
            // 23, where the pulse's ring also starts.
            painter.drawEllipse(circle.adjusted(0.8, 0.8, -0.8, -0.8));
            paintIcon(painter, circle, _node.icon, std::nullopt, colour, 20);
        }
        const QFont font = labelFont();
        const QFontMetricsF metrics(font);
        const QRectF labelBox(_node.position.x() - kTopicGraphChipWidth / 2, circle.bottom() + kTopicGraphLabelGap,
                              kTopicGraphChipWidth, metrics.height());
        painter.setFont(font);
        painter.setPen(AppColors::text());
        painter.drawText(labelBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         metrics.elidedText(_node.label, Qt::ElideRight, kTopicGraphChipWidth));
    }

    // Used both to measure the box in place() and to draw the label, so the widget's height fits
    // the text.
    [[nodiscard]] static QFont labelFont() { return kitFont(12, 700); }
    [[nodiscard]] static BoxShadow shadow(const QColor &colour)
    {
        return {.color = withAlpha(colour, 0.35), .blurRadius = 12};
    }

    TopicConnectionNode _node;
    bool _isCenter;
    bool _followsPrimary;
    KeptPicture _picture;
};

namespace {

// Draws the links from the graph's own painter, held by reference: _advance and _layoutChips
// change that object, and the next paint shows the new state without anything being handed over.
// The painter has to exist as long as this canvas can paint.
class TopicGraphCanvas final : public QWidget {
public:
    TopicGraphCanvas(const TopicGraphPainter &painter, QWidget *parent) : QWidget(parent), _graphPainter(painter)
    {
        setObjectName(QStringLiteral("TopicGraphCanvas"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        _graphPainter.paint(painter, size());
    }

private:
    const TopicGraphPainter &_graphPainter;
};

} // namespace

TopicConnectionGraph::TopicConnectionGraph(QWidget *parent)
    : QWidget(parent), _animation(new AnimationController(kTopicGraphCycle, this))
{
    setObjectName(QStringLiteral("TopicConnectionGraph"));
    setFixedHeight(int(kTopicGraphHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Created before the chips, because Qt stacks later siblings on top; the links then run under
    // the circles.
    _canvas = new TopicGraphCanvas(_painter, this);
    // This layout supplies the chips' labels, icons and colours. Its positions are provisional,
    // since the width is not yet the one a parent layout gives; resizeEvent places the chips
    // again.
    const TopicGraphLayout layout = topicGraphLayout(width(), AppColors::primary());
    // The Topic hub is drawn in the primary colour.
    _chips.append(new TopicGraphNodeChip(layout.centres[0], true, true, this));
    _chips.append(new TopicGraphNodeChip(layout.centres[1], true, false, this));
    for (const TopicConnectionNode &node : layout.outer)
        _chips.append(new TopicGraphNodeChip(node, false, false, this));
    // Indexes all six chips, so it has to follow the appends above.
    _layoutChips();
    connect(_animation, &AnimationController::valueChanged, this, &TopicConnectionGraph::_advance);
    // The condition reads _shown when it is evaluated, not a copy taken here, so showEvent and
    // hideEvent set the flag first and then call _syncRepeat.
    _syncRepeat = repeatWhileAnimating(*_animation, [this] { return _shown; });
}

TopicGraphPainter TopicConnectionGraph::currentPainter() const { return _painter; }

QRectF TopicConnectionGraph::chipCircle(const QString &label) const
{
    for (const TopicGraphNodeChip *chip : _chips)
        if (chip->label() == label)
            return chip->circleInParent();
    return {};
}

void TopicConnectionGraph::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _shown = true;
    _syncRepeat();
}

void TopicConnectionGraph::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    _shown = false;
    _syncRepeat();
}

QSize TopicConnectionGraph::sizeHint() const { return {420, int(kTopicGraphHeight)}; }

void TopicConnectionGraph::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _layoutChips();
}

// Relies on the order in which the constructor filled _chips: hubs at 0 and 1, outer nodes from 2,
// so outer[1], Letters, is chip 3. The painter's t is left alone, so a resize does not restart the
// pulses.
void TopicConnectionGraph::_layoutChips()
{
    const TopicGraphLayout layout = topicGraphLayout(width(), AppColors::primary());
    _painter.centres = {layout.centres[0].position, layout.centres[1].position};
    _painter.outer = layout.outer;
    _canvas->setGeometry(rect());
    for (std::size_t i = 0; i < layout.centres.size(); ++i)
        _chips[qsizetype(i)]->place(layout.centres[i]);
    for (std::size_t i = 0; i < layout.outer.size(); ++i)
        _chips[qsizetype(i + layout.centres.size())]->place(layout.outer[i]);
    // Asked for directly, since shouldRepaint compares t alone and would not notice moved nodes.
    _canvas->update();
}

void TopicConnectionGraph::_advance(double t)
{
    // Works on a copy so the new t can be compared with the painted one; a tick that repeats the
    // same value ends without a repaint.
    TopicGraphPainter next = _painter;
    next.t = t;
    if (!next.shouldRepaint(_painter))
        return;
    _painter = next;
    _canvas->update();
}

} // namespace lectorio
