/*
 * Shapes every graph node's title and optional sublabel into glyph runs, stored under the node's
 * id so that drawing needs only a lookup. A rebuild empties the table first and reads the title
 * colour from the theme at that moment, so it has to run again after the graph, the base font or
 * the theme changes. Pointers handed out by find() lead into the table, so they must not be kept
 * across rebuild() or release().
 */
#include "features/topic_orbit/presentation/widgets/orbit_label_cache.h"

#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_style.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <optional>

namespace lectorio {

namespace {

// One size and weight of the labels, made once per rebuild.
struct OrbitLabelFace {
    QFont font;
    QFontMetricsF metrics;
};

OrbitLabelFace orbitLabelFace(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::DemiBold);
    return {font, QFontMetricsF(font)};
}

// The line laid out, or none when the layout made no line.
std::optional<OrbitLabelText> layOutOrbitLine(const QString &text, const QFont &font, const QColor &colour)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // The width given is 680, four times the limit. An overlong text can thus still report a
    // natural width above 170, which is what the caller tests before cutting it.
    if (line.isValid())
        line.setLineWidth(OrbitLabelCache::maxWidth * 4);
    layout.endLayout();
    if (!line.isValid())
        return std::nullopt;
    return OrbitLabelText{.glyphs = layout.glyphRuns(), .size = QSizeF(line.naturalTextWidth(), line.height()),
                          .colour = colour};
}

OrbitLabelText layOutOrbitLabel(const QString &text, const OrbitLabelFace &face, const QColor &colour)
{
    // Most labels fit: they are shaped once, and only a long one again, cut.
    std::optional<OrbitLabelText> laid = layOutOrbitLine(text, face.font, colour);
    if (laid && laid->size.width() > OrbitLabelCache::maxWidth)
        laid = layOutOrbitLine(face.metrics.elidedText(text, Qt::ElideRight, OrbitLabelCache::maxWidth), face.font,
                               colour);
    // With no line there are no glyphs and no width, but the entry keeps the font's line height.
    if (!laid)
        return {.glyphs = {}, .size = QSizeF(0, face.metrics.height()), .colour = colour};
    return std::move(*laid);
}

} // namespace

void OrbitLabelCache::rebuild(const OrbitGraph &graph, const QFont &base)
{
    _labels.clear();
    const QColor title = AppColors::text();
    const OrbitLabelFace titleFace = orbitLabelFace(base, 12);
    const OrbitLabelFace subFace = orbitLabelFace(base, 9);
    for (const OrbitNode &node : graph.nodes()) {
        OrbitLabel label{.title = layOutOrbitLabel(node.label, titleFace, title), .sublabel = std::nullopt};
        // An empty sublabel leaves the optional unset, so a node without one can be told from a
        // node with a blank line.
        if (!node.sublabel.isEmpty())
            label.sublabel = layOutOrbitLabel(node.sublabel, subFace, orbitNodeColor(node));
        _labels.insert(node.id, std::move(label));
    }
}

const OrbitLabel *OrbitLabelCache::find(const QString &id) const
{
    const auto found = _labels.constFind(id);
    return found == _labels.cend() ? nullptr : &*found;
}

} // namespace lectorio
