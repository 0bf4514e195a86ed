/*
 * Builds a column of four rows, each a small painted swatch beside its text, and paints the
 * rounded box behind them. Each row pairs a paint function with a label, and the swatch calls its
 * function whenever it repaints. The functions look up their colours at that moment, so a swatch
 * follows the current theme colours at its next repaint.
 */
#include "features/topic_orbit/presentation/widgets/topic_cloud_legend.h"

#include "features/topic_orbit/domain/orbit_node_kind.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include <functional>

namespace lectorio {

namespace {

constexpr QSize kSwatch{22, 10};
constexpr double kBoxOpacity = 0.86;
constexpr double kBoxRadius = 10;

// The same colour that TopicCloudPalette::over uses for cited topics, so the key matches the
// cloud.
QColor citedColour() { return QColor::fromRgba(orbitNodeKindColor(OrbitNodeKind::topic)); }

// A swatch drawn by a function of the painter and the swatch's box.
class LegendSwatch final : public QWidget {
public:
    explicit LegendSwatch(std::function<void(QPainter &, QRectF)> paint, QWidget *parent = nullptr)
        : QWidget(parent), _paint(std::move(paint))
    {
        // The fixed 22 × 10 box is what lets the paint functions below work with plain pixel
        // offsets.
        setFixedSize(kSwatch);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        _paint(painter, QRectF(rect()));
    }

private:
    std::function<void(QPainter &, QRectF)> _paint;
};

// A solid line, or short dashes, across the swatch's middle.
void paintLine(QPainter &painter, QRectF box, const QColor &colour, bool dashed)
{
    // Round caps add half the pen's width at both ends of a stroke, so a dash of 4 shows as about
    // 6, with a gap of 2.
    QPen pen(colour, 2, Qt::SolidLine, Qt::RoundCap);
    if (dashed)
        pen.setDashPattern({2, 2}); // in widths: dashes 4 long, 4 apart
    painter.setPen(pen);
    // Starting 1 px in from either side leaves room for the caps, which would otherwise be cut off
    // at the swatch's edge.
    painter.drawLine(QPointF(box.left() + 1, box.center().y()), QPointF(box.right() - 1, box.center().y()));
}

// A small and a larger dot.
void paintSizes(QPainter &painter, QRectF box, const QColor &colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const double mid = box.center().y();
    // In the 22 px box the dots span 1.5 to 6.5 and 11 to 21; the larger one fills the full height
    // of 10.
    painter.drawEllipse(QPointF(box.left() + 4, mid), 2.5, 2.5);
    painter.drawEllipse(QPointF(box.right() - 6, mid), 5, 5);
}

void paintShade(QPainter &painter, QRectF box)
{
    QLinearGradient gradient(box.topLeft(), box.topRight());
    // The 0.45 repeats the painter's kAiTaggedMix by hand, so a change to either needs the same
    // change in the other, or the key no longer shows the cloud's shades.
    gradient.setColorAt(0, lerpColor(AppColors::textMuted(), AppColors::background(), 0.45));
    gradient.setColorAt(1, citedColour());
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(box.adjusted(0, 1, 0, -1), 4, 4);
}

} // namespace

TopicCloudLegend::TopicCloudLegend(QWidget *parent) : QWidget(parent)
{
    setSemantics(this, QStringLiteral("Legend"), false);
    auto *column = paddedColumn(this, QMargins(12, 10, 12, 10), 6);
    const std::pair<std::function<void(QPainter &, QRectF)>, QString> rows[] = {
        {[](QPainter &p, QRectF box) { paintLine(p, box, citedColour(), false); },
         QStringLiteral("Shared verses mostly cited by theologians")},
        {[](QPainter &p, QRectF box) { paintLine(p, box, AppColors::textMuted(), true); },
         QStringLiteral("Shared verses mostly AI-tagged")},
        {[](QPainter &p, QRectF box) { paintShade(p, box); }, QStringLiteral("Shade: AI-tagged to cited")},
        {[](QPainter &p, QRectF box) { paintSizes(p, box, AppColors::textMuted()); },
         QStringLiteral("Size: verses linked")},
    };
    for (const auto &[paint, label] : rows) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        // The swatch keeps its own copy of the paint function, so the local table of rows can go
        // when the constructor returns.
        row->addWidget(new LegendSwatch(paint, this), 0, Qt::AlignVCenter);
        row->addWidget(new KitText(label, {.font = kitFont(11.5, 500), .colour = &AppColors::textSecondary, .wrap = false}),
                       0, Qt::AlignVCenter);
        row->addStretch(1);
        // Adding the row to this widget's column also gives the KitText, created without a parent,
        // its owner.
        column->addLayout(row);
        _labels.append(label);
    }
    // Keeps layouts from stretching the box beyond the size its rows ask for.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TopicCloudLegend::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(withAlpha(AppColors::border(), 0.8), 1));
    painter.setBrush(withAlpha(AppColors::surface(), kBoxOpacity));
    // Half a pixel in, the 1 px border covers whole pixels and stays inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kBoxRadius, kBoxRadius);
}

} // namespace lectorio
