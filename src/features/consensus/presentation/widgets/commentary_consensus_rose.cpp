/*
 * Draws how many commentators read a passage in each sense as a rose of wedges, with a row of
 * chips to pick one sense. ConsensusRosePainter holds plain values and does all the geometry; the
 * rose widget makes a new one for each paint from its counts, highlight and animated growth, then
 * writes the number of voices over the hub. The legend keeps no selection of its own: a tap
 * reports the new choice to the callback, and the owner has to build rose and legend again to show
 * it. Both follow the order of consensusSenses().
 */
#include "features/consensus/presentation/widgets/commentary_consensus_rose.h"

#include "features/consensus/application/commentary_consensus_model.h"
#include "models/analysis/interpretive_sense_colors.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace lectorio {
namespace {

// In radians, taken off both sides of a sector, so neighbouring wedges stand 0.07 apart, about 4
// degrees.
constexpr double kRoseGap = 0.035;

int roseCountOf(const ConsensusSenseCounts &counts, const QString &key)
{
    // A sense missing from the list counts as 0, and if a key occurs twice the first entry wins.
    for (const auto &[sense, count] : counts)
        if (sense == key)
            return count;
    return 0;
}

QColor roseAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// The ring segment between two radii over a sweep, angles clockwise on screen.
QPainterPath roseWedge(const QPointF &centre, double inner, double outer, double start, double sweep)
{
    // Qt measures arc angles in degrees, counterclockwise from three o'clock, while the callers
    // use radians clockwise. The minus sign converts: pi/2 becomes -90, which is six o'clock.
    const auto degrees = [](double radians) { return -radians * 180 / std::numbers::pi; };
    QPainterPath path;
    const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    // Moving to the start of the arc first matters, because arcTo would otherwise draw a line to
    // it from the path's origin.
    path.arcMoveTo(outerBox, degrees(start));
    path.arcTo(outerBox, degrees(start), degrees(sweep));
    // The inner arc runs backwards from the end angle. arcTo adds the straight edge leading to it,
    // and closing the path adds the other one.
    path.arcTo(innerBox, degrees(start + sweep), -degrees(sweep));
    path.closeSubpath();
    return path;
}

class LegendChip final : public TapSurface {
public:
    // A sense without voices gets an empty callback and no selected state, so it stays visible in
    // the legend but cannot be picked.
    LegendChip(QString key, int count, bool selected, std::function<void()> onTap, QWidget *parent)
        : TapSurface(count > 0 ? std::move(onTap) : std::function<void()>(), parent), _key(std::move(key)), _count(count),
          _selected(selected)
    {
        setObjectName(QStringLiteral("ConsensusLegendChip"));
        setAccessibleName(text() + QStringLiteral(", ") + QString::number(count));
        if (count > 0)
            setSemanticsSelected(this, selected);
    }
    [[nodiscard]] QString text() const { return consensusSenseLabel(_key) + QLatin1Char(' ') + QString::number(_count); }
    [[nodiscard]] QSize sizeHint() const override
    {
        // From left to right: margin 10, dot 8, gap 5, text, margin 10. A text 60.4 wide gives
        // 93.4, rounded up to 94. paintEvent starts the text at 23, the sum of the first three, so
        // both places must change together.
        return {int(std::ceil(10 + 8 + 5 + QFontMetricsF(font()).horizontalAdvance(text()) + 10)), 26};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor colour = consensusSenseColor(_key);
        const bool active = _count > 0;
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (_selected)
            painter.setBrush(roseAlpha(colour, 0.18));
        else
            painter.setBrush(Qt::NoBrush);
        // The outline is strongest when selected, weaker for a sense with voices and faintest for
        // one without.
        painter.setPen(QPen(roseAlpha(colour, _selected ? 0.9 : active ? 0.45 : 0.2), 1));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(active ? colour : roseAlpha(colour, 0.3));
        painter.drawEllipse(QRectF(10, height() / 2.0 - 4, 8, 8));
        painter.setFont(font());
        painter.setPen(active ? AppColors::text() : AppColors::textMuted());
        painter.drawText(QRectF(23, 0, width() - 23, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    // Used for measuring and for painting alike. The selected weight is bolder and usually wider,
    // so sizing with another font could cut the label off.
    [[nodiscard]] QFont font() const { return kitFont(12, _selected ? 700 : 500); }

    QString _key;
    int _count;
    bool _selected;
};

} // namespace

QColor consensusSenseColor(const QString &key) { return QColor::fromRgba(interpretiveSenseColor(key)); }

// The largest count reaches the outer edge and the rest are scaled by the square root of their
// share. At 220 by 220 the outer radius is 110 and the hub 28.6; with a count of 1 against a
// largest of 4, the petal ends at 0.5 * 81.4 + 28.6 = 69.3, or 73.3 when selected. At growth 0 an
// unselected petal has no thickness beyond the hub.
std::optional<double> ConsensusRosePainter::petalRadius(const QString &key, const QSizeF &size) const
{
    const double outer = std::min(size.width(), size.height()) / 2;
    const double hub = 0.26 * outer;
    int max = 0;
    for (const auto &[sense, count] : counts)
        max = std::max(max, count);
    const int count = roseCountOf(counts, key);
    // Returning here also keeps the division below from meeting a largest count of zero.
    if (count <= 0 || max <= 0)
        return std::nullopt;
    return std::sqrt(double(count) / max) * (outer - hub) * growth + hub + (selected == key ? 4 : 0);
}

void ConsensusRosePainter::paint(QPainter &painter, const QSizeF &size) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size.width() / 2, size.height() / 2);
    const double outer = std::min(size.width(), size.height()) / 2;
    const double hub = 0.26 * outer;
    const QPen ring(roseAlpha(ringColour, 0.6), 0.6);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(ring);
    // The guide circles use the same square root as the petals, so at full growth they mark a
    // quarter, half, three quarters and all of the largest count. For an outer radius of 110 they
    // lie at about 69.3, 86.2, 99.1 and 110.
    for (double t : {0.25, 0.5, 0.75, 1.0}) {
        const double radius = std::sqrt(t) * (outer - hub) + hub;
        painter.drawEllipse(centre, radius, radius);
    }
    // The sector width is fixed at a seventh of the circle and must match the length of
    // consensusSenses(); with more or fewer entries the wedges would overlap or leave a hole.
    const double step = 2 * std::numbers::pi / 7;
    painter.setPen(Qt::NoPen);
    const QList<ConsensusSense> &senses = consensusSenses();
    for (int i = 0; i < senses.size(); ++i) {
        const QString &key = senses.at(i).key;
        const QColor colour = consensusSenseColor(key);
        // Minus pi/2 turns the start to twelve o'clock, and minus pi/7, half a sector, centres the
        // first wedge there. With the gap it runs from about -113.7 to -66.3 degrees.
        const double start = i * step - std::numbers::pi / 2 - std::numbers::pi / 7 + kRoseGap;
        const double sweep = step - 2 * kRoseGap;
        // The faint full-length wedge keeps a sector visible even when its sense has no petal.
        painter.setBrush(roseAlpha(colour, 0.08));
        painter.drawPath(roseWedge(centre, hub, outer, start, sweep));
        if (const std::optional<double> petal = petalRadius(key, size)) {
            // Once a sense is selected the other petals fade; without a selection all are drawn
            // strong.
            painter.setBrush(roseAlpha(colour, selected && *selected != key ? 0.25 : 0.85));
            painter.drawPath(roseWedge(centre, hub, *petal, start, sweep));
        }
    }
    // The hub is painted after the wedges, so it covers their inner edges and gives the centre
    // text a plain ground.
    painter.setBrush(hubColour);
    painter.drawEllipse(centre, hub, hub);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(ring);
    painter.drawEllipse(centre, hub, hub);
}

bool ConsensusRosePainter::shouldRepaint(const ConsensusRosePainter &old) const
{
    // Compares everything the painter holds. The size is passed to paint separately and is not
    // covered here.
    return growth != old.growth || selected != old.selected || ringColour != old.ringColour || hubColour != old.hubColour
           || counts != old.counts;
}

CommentaryConsensusRose::CommentaryConsensusRose(ConsensusSenseCounts counts, int voiceCount,
                                                 std::optional<QString> highlight, int size, bool grow,
                                                 QWidget *parent)
    : QWidget(parent), _counts(std::move(counts)), _voiceCount(voiceCount), _highlight(std::move(highlight)),
      _growth(new AnimationController(std::chrono::milliseconds(650), this))
{
    setObjectName(QStringLiteral("CommentaryConsensusRose"));
    setFixedSize(size, size);
    setSemantics(this, spokenLabel(), false);
    connect(_growth, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // Without grow the value goes straight to 1, so a rose that replaces an earlier one does not
    // play its opening again.
    if (grow)
        _growth->animateTo(1, motionDuration(std::chrono::milliseconds(650)), QEasingCurve::OutCubic);
    else
        _growth->setValue(1);
}

ConsensusRosePainter CommentaryConsensusRose::currentPainter() const
{
    // A snapshot: growth and the two colours are read at the time of the call.
    return {_counts, _highlight, _growth->value(), AppColors::border(), AppColors::surface()};
}

QString CommentaryConsensusRose::spokenLabel() const
{
    QStringList parts;
    // Senses nobody uses are left out of the spoken text. The numbers can add up to more than the
    // voice count, since one reading may carry several senses.
    for (const ConsensusSense &sense : consensusSenses())
        if (const int count = roseCountOf(_counts, sense.key); count > 0)
            parts.append(sense.label + QLatin1Char(' ') + QString::number(count));
    return QStringLiteral("Senses of Scripture across %1 commentators: ").arg(_voiceCount)
           + (parts.isEmpty() ? QStringLiteral("none yet") : parts.join(QStringLiteral(", ")));
}

void CommentaryConsensusRose::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    currentPainter().paint(painter, size());
    const QRectF middle(0, 0, width(), height());
    painter.setPen(AppColors::text());
    painter.setFont(kitFont(width() / 11.0, 700));
    // Both text lines scale with the width. At 220 the number has size 20 and sits 9 above the
    // middle, and the word has size 10 and sits 12 below it. At 180 the word would be about 8.2,
    // so the minimum of 9 applies.
    const double line = width() / 11.0;
    painter.drawText(middle.translated(0, -line * 0.45), Qt::AlignCenter, QString::number(_voiceCount));
    painter.setPen(AppColors::textMuted());
    painter.setFont(kitFont(std::max(9.0, width() / 22.0)));
    painter.drawText(middle.translated(0, line * 0.6), Qt::AlignCenter,
                     _voiceCount == 1 ? QStringLiteral("voice") : QStringLiteral("voices"));
}

ConsensusSenseLegend::ConsensusSenseLegend(const ConsensusSenseCounts &counts, std::optional<QString> highlight,
                                           std::function<void(std::optional<QString>)> onSelect, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConsensusSenseLegend"));
    auto *wrap = new WrapLayout(6, 6, Qt::AlignHCenter, this);
    wrap->setContentsMargins(0, 8, 0, 0);
    for (const ConsensusSense &sense : consensusSenses()) {
        // The state is captured when the chip is built: tapping a selected chip reports no sense,
        // which clears the filter, and tapping another reports its key. After a change the legend
        // must be rebuilt, or its chips would keep reporting from the old state.
        const bool selected = highlight == sense.key;
        wrap->addWidget(new LegendChip(sense.key, roseCountOf(counts, sense.key), selected,
                                       [onSelect, key = sense.key, selected] {
                                           if (onSelect)
                                               onSelect(selected ? std::nullopt : std::optional(key));
                                       },
                                       this));
    }
}

} // namespace lectorio
