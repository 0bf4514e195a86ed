#include "features/topic_orbit/presentation/widgets/orbit_label_cache.h"

#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_style.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace lectorio {

namespace {

OrbitLabelText layOutOrbitLabel(const QString &text, QFont font, int pixelSize, const QColor &colour)
{
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::DemiBold);
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, OrbitLabelCache::maxWidth);
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(OrbitLabelCache::maxWidth * 4);
    layout.endLayout();
    if (!line.isValid())
        return {.glyphs = {}, .size = QSizeF(0, QFontMetricsF(font).height()), .colour = colour};
    return {.glyphs = layout.glyphRuns(), .size = QSizeF(line.naturalTextWidth(), line.height()), .colour = colour};
}

} // namespace

void OrbitLabelCache::rebuild(const OrbitGraph &graph, const QFont &base)
{
    _labels.clear();
    const QColor title = AppColors::text();
    for (const OrbitNode &node : graph.nodes()) {
        OrbitLabel label{.title = layOutOrbitLabel(node.label, base, 12, title), .sublabel = std::nullopt};
        if (!node.sublabel.isEmpty())
            label.sublabel = layOutOrbitLabel(node.sublabel, base, 9, orbitNodeColor(node));
        _labels.insert(node.id, std::move(label));
    }
}

const OrbitLabel *OrbitLabelCache::find(const QString &id) const
{
    const auto found = _labels.constFind(id);
    return found == _labels.cend() ? nullptr : &*found;
}

} // namespace lectorio
