/*
 * Shows a radar chart of topics for two kinds of reference, with pills that switch each kind on or
 * off. The list of shown kinds is the single state behind the view: a tap changes it, and then the
 * whole body is built again from it. The chart, description, caption and cards follow that list,
 * while the two count bars stay the same. Geometry for rings, spokes, polygons and labels comes
 * from one helper, so they share a centre and radius. The accessors read the pills, cards and bars
 * back out of the current body.
 */
#include "features/onboarding/presentation/widgets/statistics_radar_view.h"

#include "features/analytics/presentation/widgets/radar_chart_painter.h"
#include "shared/widgets/cards/canon_distribution_card.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lectorio {

namespace {

// The value that reaches the outer ring. It equals the highest value in the series below, and the
// chart draws one ring per unit.
constexpr int kScaleMax = 7;
constexpr int kAxisCount = 8;
constexpr int kCountTotal = 3;

QString filterKindLabel(_FilterKind kind)
{
    return kind == _FilterKind::parallel ? QStringLiteral("Parallel") : QStringLiteral("Allusion");
}

// Indexed by the number of the kind, so the order must follow the _FilterKind enum. The eight
// values of a series follow the order of axisLabels: the first series has 7 for "Love", the second
// 0 for "Messiah".
const QList<_RadarSeries> &allSeries()
{
    static const QList<_RadarSeries> series{{{6, 7, 6, 6, 5, 1, 1, 1}, QColor::fromRgba(0xFF5BA3F5)},
                                            {{2, 1, 1, 0, 1, 1, 2, 1}, QColor::fromRgba(0xFFE8A04D)}};
    return series;
}

// A reference not found among the parallel ones takes the allusion colour, including one that is
// in neither list.
QColor colourForRef(const QString &reference)
{
    for (const _FilterRef &ref : filterRefs(_FilterKind::parallel))
        if (ref.reference == reference)
            return filterKindColour(_FilterKind::parallel);
    return filterKindColour(_FilterKind::allusion);
}

BoxDecoration radarCardStyle(std::optional<QColor> border = std::nullopt)
{
    return stainedGlassCardDecoration(10, border);
}

// A label, a 6 px bar of count ÷ 3 and the count; it does not follow the shown kinds.
class _CountBar final : public QWidget {
public:
    _CountBar(QString label, int count, QColor colour) : _label(std::move(label)), _count(count), _colour(colour)
    {
        setFixedHeight(18);
    }
    QString label() const { return _label; }
    int count() const { return _count; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setFont(kitFont(12, 600));
        painter.setPen(AppColors::textSecondary());
        painter.drawText(QRectF(0, 0, 64, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
        // The bar runs from the 64 px label column to 8 px before the 18 px count column. A width
        // of 300 gives a right end of 274 and a bar 210 px long. At a width of 90 or less there is
        // no room, and the bar is left out.
        const double right = width() - 18 - 8;
        if (right > 64)
            paintFractionBar(painter, QRectF(64, height() / 2.0 - 3, right - 64, 6), barFraction(_count, kCountTotal),
                             withAlpha(AppColors::surfaceLight(), 0.4), _colour, 3);
        painter.setPen(AppColors::text());
        painter.drawText(QRectF(width() - 18, 0, 18, height()), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(_count));
    }

private:
    QString _label;
    int _count;
    QColor _colour;
};

// The reference in bold over its topics, bordered in its kind's colour at 45 %.
QWidget *connectedByFilterCard(const _FilterRef &ref)
{
    const QColor colour = colourForRef(ref.reference);
    auto *card = new DecoratedBox([colour] { return radarCardStyle(withAlpha(colour, 0.45)); });
    // The object name and the property are what cards() reads back. Its prefix has to stay in step
    // with the prefix and the length used there.
    card->setObjectName(QStringLiteral("ConnectedByFilterCard:") + ref.reference);
    card->setProperty("borderColour", colour);
    auto *column = paddedColumn(card, QMargins(12, 10, 12, 10), 3);
    column->addWidget(new KitText(ref.reference, {.font = kitFont(13.5, 700)}));
    column->addWidget(new KitText(ref.topics.join(QStringLiteral(" · ")),
                                  {.font = kitFont(11.5), .colour = &AppColors::textMuted}));
    return card;
}

// The shown kind's references and the topics they share, in a tinted box.
QWidget *descriptionBox(_FilterKind kind, const QString &text, int labelLength)
{
    const QColor colour = filterKindColour(kind);
    auto *box = new DecoratedBox([colour] {
        BoxDecoration decoration;
        decoration.color = withAlpha(colour, 0.08);
        decoration.borderColor = withAlpha(colour, 0.4);
        decoration.radii = CornerRadii::all(8);
        return decoration;
    });
    box->setObjectName(QStringLiteral("StatisticsDescription"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(10, 8, 10, 8);
    // The label heavy in the kind's colour, the shared topics bold.
    const qsizetype sharedAt = text.lastIndexOf(QStringLiteral("shared: ")) + 8;
    // Splits the text in three: the label, the middle part up to and including "shared: " (8
    // characters), and the topics after it. For "Allusion" the label length is 10, which takes in
    // the colon and the space. Each part is escaped because the label reads the result as rich
    // text.
    const QString html = QStringLiteral("<span style=\"font-weight:800;color:%1\">%2</span>%3<b>%4</b>")
                             .arg(colour.name(), text.left(labelLength).toHtmlEscaped(),
                                  text.mid(labelLength, sharedAt - labelLength).toHtmlEscaped(),
                                  text.mid(sharedAt).toHtmlEscaped());
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("StatisticsDescriptionText"));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setFont(kitFont(12.5));
    label->setText(html);
    // The plain sentence serves as the accessible name, so the markup does not end up in it.
    label->setAccessibleName(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, AppColors::textSecondary());
    label->setPalette(palette);
    column->addWidget(label);
    return box;
}

} // namespace

QColor filterKindColour(_FilterKind kind)
{
    return QColor::fromRgba(kind == _FilterKind::parallel ? 0xFF5BA3F5 : 0xFFE8A04D);
}

// Both lists are built once and live until the program ends, so the returned reference stays
// valid.
const QList<_FilterRef> &filterRefs(_FilterKind kind)
{
    static const QList<_FilterRef> parallel{
        {QStringLiteral("Romans 5:8"), {QStringLiteral("atonement"), QStringLiteral("love"), QStringLiteral("grace")}},
        {QStringLiteral("1 John 4:9"), {QStringLiteral("love"), QStringLiteral("atonement")}},
        {QStringLiteral("Ephesians 2:4-5"),
         {QStringLiteral("grace"), QStringLiteral("love"), QStringLiteral("resurrection")}}};
    static const QList<_FilterRef> allusion{
        {QStringLiteral("Romans 8:28"), {QStringLiteral("grace"), QStringLiteral("covenant")}}};
    return kind == _FilterKind::parallel ? parallel : allusion;
}

// The radius is the shorter half side less 36 px, which leaves room for the labels placed 16 px
// beyond the outer ring. An area of 300 × 260 gives the centre (150, 130) and a radius of 130 - 36
// = 94.
RadarGeometry RadarGeometry::forSize(QSizeF area)
{
    return {QPointF(area.width() / 2, area.height() / 2), std::min(area.width() / 2, area.height() / 2) - 36};
}

// The value is passed on as a share of the scale: 7 becomes 1 and 3.5 becomes 0.5.
QPointF RadarGeometry::vertex(int axis, double value) const
{
    return radarPoint(centre, radius, axis, kAxisCount, value / kScaleMax);
}

_RadarChart::_RadarChart(QList<_RadarSeries> series, QWidget *parent) : QWidget(parent), _series(std::move(series))
{
    setObjectName(QStringLiteral("StatisticsRadarChart"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The position in this list is the axis number, used both for the labels and for the values of
// each series.
const QStringList &_RadarChart::axisLabels()
{
    static const QStringList labels{QStringLiteral("Atonement"), QStringLiteral("Love"),
                                    QStringLiteral("Justification"), QStringLiteral("Messiah"),
                                    QStringLiteral("Grace"),     QStringLiteral("TULIP"),
                                    QStringLiteral("Prayer"),    QStringLiteral("Resurrection")};
    return labels;
}

void _RadarChart::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const RadarGeometry geometry = RadarGeometry::forSize(size());
    // Gives one point per axis, with the distance of each chosen by the function passed in. A
    // constant makes a ring, and a lookup in a series makes its shape.
    const auto polygon = [&geometry](const std::function<double(int)> &valueAt) {
        QPolygonF points;
        for (int j = 0; j < kAxisCount; ++j)
            points << geometry.vertex(j, valueAt(j));
        return points;
    };
    painter.setPen(QPen(withAlpha(AppColors::borderLight(), 0.65), 0.8));
    painter.setBrush(Qt::NoBrush);
    for (int k = 1; k <= kScaleMax; ++k)
        painter.drawPolygon(polygon([k](int) { return double(k); }));
    for (int j = 0; j < kAxisCount; ++j)
        painter.drawLine(geometry.centre, geometry.vertex(j, kScaleMax));
    // Series are painted in list order, so a later one lies over an earlier one. The translucent
    // fill lets the rings and the shape beneath show through.
    for (const _RadarSeries &series : std::as_const(_series)) {
        // An axis for which the series has no value counts as 0, so a short list cannot be read
        // past its end.
        const QPolygonF shape = polygon([&series](int j) { return j < series.values.size() ? series.values[j] : 0; });
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(series.colour, 0.28));
        painter.drawPolygon(shape);
        painter.setPen(QPen(series.colour, 1.8));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(shape);
    }
    painter.setFont(kitFont(11, 700));
    painter.setPen(AppColors::textSecondary());
    // labelBoxes works with the fixed height kHeight, which is also the widget's own height, so
    // its geometry matches the one used above.
    const QList<QRectF> boxes = labelBoxes(width());
    for (int j = 0; j < kAxisCount; ++j)
        painter.drawText(boxes[j], Qt::AlignCenter, axisLabels()[j]);
}

QList<QRectF> _RadarChart::labelBoxes(double width)
{
    const RadarGeometry geometry = RadarGeometry::forSize(QSizeF(width, kHeight));
    const QFontMetricsF metrics(kitFont(11, 700));
    QList<QRectF> boxes;
    for (int j = 0; j < kAxisCount; ++j) {
        // Axes are 45° apart, starting at the top and going clockwise, as y grows downwards. Axis
        // 0 lies at -90°, where cos is 0 and sin is -1: its label is centred on the point and sits
        // above it. Axis 2 lies at 0°: its label starts at the point and is centred on it
        // vertically.
        const double angle = j * std::numbers::pi / 4 - std::numbers::pi / 2;
        const QPointF at = geometry.centre + QPointF(std::cos(angle), std::sin(angle)) * (geometry.radius + 16);
        const QSizeF box(metrics.horizontalAdvance(axisLabels()[j]), metrics.height());
        // Each label hangs off its point by (cos − 1) ÷ 2 and (sin − 1) ÷ 2 of its size; a
        // narrow chart nudges the side ones back inside, as its box would cut them.
        QPointF topLeft = at + QPointF((std::cos(angle) - 1) / 2 * box.width(), (std::sin(angle) - 1) / 2 * box.height());
        // In a chart 300 px wide, a label 90 px wide that would start at 260 moves back to 210.
        // The inner max keeps the upper limit from falling below 0, which std::clamp requires; a
        // label wider than the chart then starts at 0.
        topLeft.setX(std::clamp(topLeft.x(), 0.0, std::max(0.0, width - box.width())));
        boxes.append(QRectF(topLeft, box));
    }
    return boxes;
}

// The shown state is set once here; a toggle leads to new pills and does not change this one.
_FilterPill::_FilterPill(QString label, QColor colour, bool shown, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _colour(colour), _shown(shown)
{
    setObjectName(QStringLiteral("FilterPill:") + _label);
    setFixedSize(sizeHint());
}

QSize _FilterPill::sizeHint() const
{
    // The first three numbers are the left margin, the dot and the gap. They add up to 26, where
    // paintEvent starts the text. Then come the text and a 14 px right margin, so a text 54.2 px
    // wide gives 94.2, rounded up to 95.
    return {int(std::ceil(12 + 8 + 6 + kitTextAdvance(_label, kitFont(12.5, 600)) + 14)), 30};
}

void _FilterPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath pill;
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    if (_shown)
        painter.fillPath(pill, withAlpha(_colour, 0.22));
    painter.setPen(_shown ? QPen(_colour, 1.6) : QPen(withAlpha(_colour, 0.55), 1));
    painter.drawPath(pill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_colour);
    // With its centre at 16 and a radius of 4, the dot fills the 8 px from 12 to 20 that sizeHint
    // sets aside for it.
    painter.drawEllipse(QPointF(12 + 4, height() / 2.0), 4, 4);
    painter.setFont(kitFont(12.5, 600));
    painter.setPen(_shown ? AppColors::text() : AppColors::textSecondary());
    painter.drawText(QRectF(26, 0, width() - 26, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
}

StatisticsRadarView::StatisticsRadarView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatisticsRadarView"));
    _column = flushColumn(this);
    rebuild();
}

// Keeps at least one kind shown: a tap on the last one left returns without a rebuild. After a
// kind is added the list is sorted, so the order of polygons and cards follows the enum and not
// the order of taps. With only allusion shown, a tap on parallel gives parallel, then allusion.
void StatisticsRadarView::_toggle(_FilterKind kind)
{
    QList<_FilterKind> next = _shown;
    if (!next.contains(kind)) {
        next.append(kind);
        std::sort(next.begin(), next.end());
    } else if (next.size() > 1) {
        next.removeAll(kind);
    } else {
        return;
    }
    _shown = next;
    rebuild();
}

// Returns an empty string unless exactly one kind is shown. Shared topics are those of the kind's
// references that are also in kLookedFor, each listed once in the order first met. For the
// parallel kind that gives "love, grace": "atonement" is not looked for, and "faith" occurs in no
// reference. With no match the text says "none".
QString StatisticsRadarView::descriptionFor(const QList<_FilterKind> &shown)
{
    if (shown.size() != 1)
        return {};
    const _FilterKind kind = shown.constFirst();
    QStringList references;
    QStringList shared;
    static const QStringList kLookedFor{QStringLiteral("love"), QStringLiteral("grace"), QStringLiteral("faith")};
    for (const _FilterRef &ref : filterRefs(kind)) {
        references.append(ref.reference);
        for (const QString &topic : ref.topics)
            if (kLookedFor.contains(topic) && !shared.contains(topic))
                shared.append(topic);
    }
    return filterKindLabel(kind) + QStringLiteral(": John 3:16 \u2194 ") + references.join(QStringLiteral(", "))
           + QStringLiteral("  \u2014  shared: ")
           + (shared.isEmpty() ? QStringLiteral("none") : shared.join(QStringLiteral(", ")));
}

// One shown kind gives, for example, "CONNECTED BY PARALLEL"; any other number gives the general
// caption.
QString StatisticsRadarView::captionFor(const QList<_FilterKind> &shown)
{
    if (shown.size() != 1)
        return QStringLiteral("ALL CONNECTED");
    return QStringLiteral("CONNECTED BY ") + filterKindLabel(shown.constFirst()).toUpper();
}

QList<_FilterPill *> StatisticsRadarView::pills() const { return _body->findChildren<_FilterPill *>(); }

QList<std::pair<QString, QColor>> StatisticsRadarView::cards() const
{
    QList<std::pair<QString, QColor>> found;
    if (!_body)
        return found;
    for (QWidget *card : _body->findChildren<QWidget *>()) {
        if (!card->objectName().startsWith(QStringLiteral("ConnectedByFilterCard:")))
            continue;
        // 22 is the length of the "ConnectedByFilterCard:" prefix, so what remains is the
        // reference itself.
        found.append({card->objectName().mid(22), card->property("borderColour").value<QColor>()});
    }
    return found;
}

// _CountBar declares no Q_OBJECT, so findChildren cannot tell it from other widgets by type. All
// widgets are fetched instead, and dynamic_cast picks out the bars.
QList<std::pair<QString, int>> StatisticsRadarView::countBars() const
{
    QList<std::pair<QString, int>> bars;
    if (_body)
        for (const QObject *child : _body->findChildren<QWidget *>())
            if (const auto *bar = dynamic_cast<const _CountBar *>(child))
                bars.append({bar->label(), bar->count()});
    return bars;
}

// Replaces the whole body with one built from the shown kinds. The first call comes from the
// constructor, with no body to remove. Later calls come from the tap of a pill inside the old
// body, so that body is taken out of the layout and passed to discardWidgetLater instead of being
// deleted while its pill is still handling the tap.
void StatisticsRadarView::rebuild()
{
    if (_body) {
        _column->removeWidget(_body);
        discardWidgetLater(_body);
    }
    _body = new DecoratedBox([] { return radarCardStyle(); });
    auto *column = paddedColumn(_body, QMargins(14, 14, 14, 14), 0);
    column->addWidget(new KitText(QStringLiteral("Topics by Reference"), {.font = kitFont(14, 700)}));
    column->addSpacing(4);
    column->addWidget(new KitText(QStringLiteral("Tap a reference type to toggle its polygon \u2014 both shown by default."),
                                  {.font = kitFont(12), .colour = &AppColors::textMuted}));
    column->addSpacing(12);
    QList<_RadarSeries> series;
    for (_FilterKind kind : std::as_const(_shown))
        series.append(allSeries()[int(kind)]);
    _chart = new _RadarChart(series);
    column->addWidget(_chart);
    column->addSpacing(10);
    auto *pills = new QHBoxLayout;
    pills->setSpacing(10);
    pills->addStretch(1);
    // Both pills are made whatever is shown, so a hidden kind can be switched on again.
    for (_FilterKind kind : {_FilterKind::parallel, _FilterKind::allusion})
        pills->addWidget(new _FilterPill(filterKindLabel(kind), filterKindColour(kind), _shown.contains(kind),
                                         [this, kind] { _toggle(kind); }));
    pills->addStretch(1);
    column->addLayout(pills);
    // The previous description belonged to the old body, so the pointer is cleared in case no new
    // one is made below.
    _description = nullptr;
    if (_shown.size() == 1) {
        column->addSpacing(12);
        // The 2 added to the label's length covers the colon and the space after it, so "Parallel"
        // gives 10.
        _description = descriptionBox(_shown.constFirst(), descriptionFor(_shown),
                                      int(filterKindLabel(_shown.constFirst()).size()) + 2);
        column->addWidget(_description);
    }
    column->addSpacing(12);
    column->addWidget(new _CountBar(QStringLiteral("Parallel"), 3, filterKindColour(_FilterKind::parallel)));
    column->addSpacing(6);
    column->addWidget(new _CountBar(QStringLiteral("Allusion"), 1, filterKindColour(_FilterKind::allusion)));
    column->addSpacing(14);
    _caption = new KitText(captionFor(_shown), {.font = kitFont(10.5, 800, 1.2), .colour = &AppColors::textMuted,
                                                 .wrap = false});
    _caption->setObjectName(QStringLiteral("StatisticsCaption"));
    column->addWidget(_caption);
    column->addSpacing(8);
    // Stays outside both loops so that the 6 px gap also falls between the last card of one kind
    // and the first of the next. With both kinds shown there are four cards and three gaps.
    bool first = true;
    for (_FilterKind kind : std::as_const(_shown))
        for (const _FilterRef &ref : filterRefs(kind)) {
            if (!first)
                column->addSpacing(6);
            first = false;
            column->addWidget(connectedByFilterCard(ref));
        }
    _column->addWidget(_body);
}

} // namespace lectorio
