/*
 * Draws topic names in order of importance: focused, hovered, neighbours, then other large
 * spheres. Each name is tested against the chips placed before it in the same frame, so the order
 * of the calls decides who gets the room. The chip list starts afresh with each paint, while the
 * laid-out texts stay in a cache until clear is called.
 */
#include "features/topic_orbit/presentation/widgets/topic_cloud_labels.h"

#include "features/topic_orbit/domain/topic_cloud.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace lectorio {

namespace {

constexpr double kLetterSpacing = 0.6;
constexpr double kLineHeight = 1.1;
constexpr double kGap = 5;       // between a sphere and its chip
constexpr double kChipPadX = 4;
constexpr double kChipPadY = 2;
constexpr double kEdgeRoom = 4;  // a chip keeps this far inside the canvas
constexpr double kChipRadius = 4;
constexpr double kChipOpacity = 0.72;
// Fainter names are skipped and take up no room. With a topic focused, an unrelated name has 0.4 ×
// (1 - fade), so it goes once the fade passes 0.8.
constexpr double kLeastOpacity = 0.08;

// Overlap of the insides only: chips that touch do not collide.
bool overlaps(const QRectF &a, const QRectF &b)
{
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

// A topic without a projection counts as infinitely far, which puts it last in a nearest-first
// order.
double depthOf(const QHash<QString, OrbitProjection> &projections, const QString &id)
{
    const auto found = projections.constFind(id);
    return found == projections.cend() ? std::numeric_limits<double>::infinity() : found->depth;
}

} // namespace

// A width of 390 gives 17.7, so 18 names; a width of 150 gives 7, raised to 10.
int topicCloudMaxLabels(double width) { return std::max(10, int(std::lround(width / 22.0))); }

// The reference points into the cache and may dangle after the next insertion or a clear, so place
// finishes with it before another text is asked for.
const TopicCloudLabels::Text &TopicCloudLabels::textFor(const TopicCloudNode &node, double fontSize, int weight,
                                                         const QColor &colour)
{
    const QString key = node.id + u'|' + QString::number(fontSize) + u'|' + QString::number(weight) + u'|' +
                        QString::number(colour.rgba());
    auto found = _cache.find(key);
    if (found != _cache.end())
        return *found;
    // Whichever font is taken, size, weight and spacing are set again below. The pixel size must
    // be whole, while the line box keeps the exact font size.
    QFont font = style.family().isEmpty() ? kitFont(fontSize, weight, kLetterSpacing) : style;
    font.setPixelSize(int(std::lround(fontSize)));
    font.setWeight(QFont::Weight(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, kLetterSpacing);
    const QFontMetricsF metrics(font);
    // Capitals are wider, so the name is raised to upper case before it is measured and cut to 180
    // px.
    const QString shown = metrics.elidedText(node.name.toUpper(), Qt::ElideRight, maxTextWidth);
    QStaticText text(shown);
    text.setTextFormat(Qt::PlainText);
    text.setPerformanceHint(QStaticText::AggressiveCaching);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    text.setTextOption(option);
    text.prepare(QTransform(), font);
    const QSizeF size(metrics.horizontalAdvance(shown), fontSize * kLineHeight);
    // The line box is 1.1 of the size; the glyphs sit in its middle.
    const double inset = (size.height() - metrics.height()) / 2;
    // The inset may be negative: a 10 px name has a box 11 high, and a font 13 high then starts 1
    // px above it.
    return *_cache.insert(key, Text{std::move(text), size, inset, font, colour});
}

void TopicCloudLabels::place(QPainter &canvas, QSizeF size, const Request &request,
                             const TopicCloudLabelFrame &frame)
{
    const auto projection = frame.projections.constFind(request.node->id);
    if (projection == frame.projections.cend() || request.opacity < kLeastOpacity)
        return;
    // Fifths of opacity, so that fading names reuse a handful of layouts.
    const int steps = std::clamp(int(std::ceil(request.opacity * 5)), 1, 5);
    // Rounding goes up: an opacity of 0.62 becomes 4 fifths, and the faintest name still gets one.
    // The chip behind it uses the exact opacity, since it isn't cached.
    const QColor colour = withAlpha(request.colour, request.colour.alphaF() * steps / 5.0);
    const Text &text = textFor(*request.node, request.fontSize, request.weight, colour);
    const double x = projection->x;
    const double y = projection->y;
    const double r = request.node->size * projection->scale;
    const double w = text.size.width();
    const double h = text.size.height();
    const QRectF canvasRoom = QRectF(QPointF(0, 0), size).adjusted(kEdgeRoom, kEdgeRoom, -kEdgeRoom, -kEdgeRoom);
    std::optional<std::pair<double, QRectF>> chosen;
    // Tries below the sphere first, then above. For y = 100, r = 20 and a text 11 high, the tops
    // are 125 and 64.
    for (const double top : {y + r + kGap, y - r - kGap - h}) {
        const QRectF chip(x - w / 2 - kChipPadX, top - kChipPadY, w + kChipPadX * 2, h + kChipPadY * 2);
        // A forced name takes the place below untested, even over the canvas edge or another chip.
        // It is still recorded, so later names keep clear of it.
        if (request.forced) {
            chosen.emplace(top, chip);
            break;
        }
        if (!canvasRoom.contains(chip))
            continue;
        const bool free = std::none_of(_placed.cbegin(), _placed.cend(),
                                       [&chip](const auto &placed) { return overlaps(chip, placed.second); });
        if (free) {
            chosen.emplace(top, chip);
            break;
        }
    }
    if (!chosen)
        return;
    _placed.append({request.node->id, chosen->second});
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(withAlpha(frame.colours.background, request.opacity * kChipOpacity));
    canvas.drawRoundedRect(chosen->second, kChipRadius, kChipRadius);
    canvas.setPen(text.colour);
    canvas.setFont(text.font);
    canvas.drawStaticText(QPointF(x - w / 2, chosen->first + text.inset), text.text);
}

void TopicCloudLabels::paint(QPainter &canvas, QSizeF size, const TopicCloudLabelFrame &frame)
{
    _placed.clear();
    const TopicCloudLabelColours &colours = frame.colours;
    if (frame.focused)
        place(canvas, size, {frame.focused, 13, 700, colours.text, 1.0, true}, frame);
    // A topic both hovered and focused is named once, in the focused style.
    const TopicCloudNode *hovered = frame.hovered != frame.focused ? frame.hovered : nullptr;
    if (hovered)
        place(canvas, size, {hovered, 11, 600, colours.text, 1.0, true}, frame);

    QList<const TopicCloudNode *> neighbours;
    for (const QString &id : frame.neighbourIds) {
        const TopicCloudNode *node = frame.cloud.byId(id);
        if (node && node != hovered && frame.projections.contains(id))
            neighbours.append(node);
    }
    // The ids come from a hash set with no fixed order. Breaking ties by id keeps equally distant
    // names from trading places between frames.
    auto nearestFirst = [&frame](const TopicCloudNode *a, const TopicCloudNode *b) {
        const double da = depthOf(frame.projections, a->id);
        const double db = depthOf(frame.projections, b->id);
        return da != db ? da < db : a->id < b->id;
    };
    std::sort(neighbours.begin(), neighbours.end(), nearestFirst);
    for (const TopicCloudNode *node : neighbours) {
        // Neighbours run from full opacity when near to 0.6 when far.
        const double fade = frame.fade(depthOf(frame.projections, node->id));
        place(canvas, size, {node, 11, 600, colours.text, 1.0 - 0.4 * fade, false}, frame);
    }

    const bool focusing = frame.focused != nullptr;
    // The least radius on screen, in pixels, for an unrelated sphere to be named; it is stricter
    // while a topic is focused.
    const double least = focusing ? 6.0 : 4.5;
    std::vector<std::pair<double, const TopicCloudNode *>> others; // depth first, for the sort
    for (const TopicCloudNode &node : frame.cloud.nodes()) {
        const auto projection = frame.projections.constFind(node.id);
        if (projection == frame.projections.cend() || &node == frame.focused || &node == frame.hovered ||
            frame.neighbourIds.contains(node.id))
            continue;
        if (node.size * projection->scale >= least)
            others.emplace_back(projection->depth, &node);
    }
    // Only depth is compared, and equal depths keep the cloud's own order.
    std::stable_sort(others.begin(), others.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    const int limit = focusing ? std::min(maxLabels, focusedOtherLimit) : maxLabels;
    const double base = focusing ? 0.4 : 0.8;
    // The limit counts names tried, not names drawn: one that finds no room still uses up its
    // turn. A negative limit is raised to 0 first, as it would turn into a huge size_t.
    for (size_t i = 0; i < std::min(others.size(), size_t(std::max(limit, 0))); ++i) {
        const auto &[depth, node] = others[i];
        place(canvas, size, {node, 10, 500, colours.muted, base * (1.0 - frame.fade(depth)), false}, frame);
    }
}

} // namespace lectorio
