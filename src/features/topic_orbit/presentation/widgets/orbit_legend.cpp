/*
 * Builds a wrapping row of small entries, one per listed kind and an optional dashed sample, and
 * records their label texts in the same order. The graph constructor only derives the kinds and
 * the dashed flag, then delegates to the list constructor, so both give the same widget. Height
 * follows from width through the wrap layout, and a resize that changes that height asks the
 * parent layout to measure again.
 */
#include "features/topic_orbit/presentation/widgets/orbit_legend.h"

#include "features/topic_orbit/domain/orbit_graph.h"

#include "features/topic_orbit/presentation/widgets/orbit_map_style.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/colour_dot.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>

namespace lectorio {

namespace {

constexpr int kLegendDot = 8;
constexpr QSize kLegendDash{18, 2};

class LegendDashSample final : public QWidget {
public:
    explicit LegendDashSample(QWidget *parent = nullptr) : QWidget(parent) { setFixedSize(kLegendDash); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintOrbitDashSample(painter, size());
    }
};

QWidget *legendEntry(std::optional<QColor> colour, const QString &label, QWidget *parent)
{
    auto *entry = new QWidget(parent);
    auto *row = flushRow(entry, 5);
    // The cast gives both branches a common type, since neither sample class converts to the
    // other. Both samples start without a parent and belong to the entry once the row takes them.
    row->addWidget(colour ? static_cast<QWidget *>(new ColourDot(*colour, kLegendDot)) : new LegendDashSample, 0, Qt::AlignVCenter);
    row->addWidget(new KitText(label, {.font = kitFont(11, 500), .colour = &AppColors::textSecondary, .wrap = false}),
                   0, Qt::AlignVCenter);
    return entry;
}

} // namespace

QString orbitLegendLabel(OrbitNodeKind kind)
{
    return kind == OrbitNodeKind::verse ? QStringLiteral("Verse") : orbitNodeKindLabel(kind);
}

namespace {

bool hasDashedEdge(const OrbitGraph &graph)
{
    return std::any_of(graph.edges().begin(), graph.edges().end(), [](const OrbitEdge &edge) { return edge.dashed; });
}

} // namespace

OrbitLegend::OrbitLegend(const OrbitGraph &graph, QWidget *parent)
    : OrbitLegend(graph.kindsInOrder(), hasDashedEdge(graph), parent)
{
}

OrbitLegend::OrbitLegend(QList<OrbitNodeKind> kinds, bool showDashed, QWidget *parent) : QWidget(parent)
{
    auto *row = new WrapLayout(14, 6, Qt::AlignLeft, this);
    for (OrbitNodeKind kind : kinds) {
        _labels.append(orbitLegendLabel(kind));
        row->addWidget(legendEntry(QColor::fromRgba(orbitNodeKindColor(kind)), _labels.constLast(), this));
    }
    if (showDashed) {
        _labels.append(QStringLiteral("AI-tagged"));
        row->addWidget(legendEntry(std::nullopt, _labels.constLast(), this));
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int OrbitLegend::heightForWidth(int width) const { return layout()->heightForWidth(width); }

QSize OrbitLegend::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    // At zero width there is nothing to wrap against, so the base class's hint stands.
    if (width() > 0)
        hint.setHeight(heightForWidth(width()));
    return hint;
}

void OrbitLegend::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Wrapped heights are compared rather than widths: a resize that keeps the same rows needs no
    // new layout pass from the parent.
    if (heightForWidth(event->size().width()) != heightForWidth(event->oldSize().width()))
        updateGeometry();
}

} // namespace lectorio
