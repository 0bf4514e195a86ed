/*
 * Keeps a wrapping row of crumbs in step with the trail of visited nodes. setTrail does the work:
 * it reduces the trail to the steps to show, empties the row, discards crumbs that are no longer
 * needed and lays out the rest in order. Crumbs are kept by node id from one call to the next, so
 * a crumb that gains or loses the current place can animate its fill; separators are made anew. A
 * crumb paints itself from what setStep last gave it and passes its id to the bar's callback when
 * tapped.
 */
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"

#include "features/topic_orbit/presentation/widgets/orbit_map_style.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kCrumbFill{200};
constexpr double kCrumbHeight = 28;
constexpr double kCrumbPadding = 10;
constexpr double kCrumbDot = 7;
constexpr double kCrumbGap = 6;
constexpr double kCrumbFillAlpha = 0.18;
constexpr double kTrailSpacing = 6;

// The current crumb is bold and therefore wider, so both sizeHint and paintEvent must take the
// font from here.
QFont crumbFont(bool current) { return kitFont(12, current ? 700 : 500); }

// For the label "Grace" and the caption "leads to" this gives "Grace, current, leads to" on the
// last step and "Return to Grace, leads to" on an earlier one.
QString crumbSpokenLabel(const QString &label, const std::optional<QString> &caption, bool current)
{
    QString spoken = current ? label + QStringLiteral(", current") : QStringLiteral("Return to ") + label;
    if (caption)
        spoken += QStringLiteral(", ") + *caption;
    return spoken;
}

// A crumb may be the one whose tap led here: it goes once the tap is over.
void discardLater(QWidget *widget)
{
    discardWidgetLater(widget);
}

} // namespace

// The base class gets its callback before _id is initialised. That works because the lambda reads
// _id only when it is tapped.
OrbitTrailCrumb::OrbitTrailCrumb(QString id, QColor colour, std::function<void(const QString &)> onTap,
                                 QWidget *parent)
    : TapSurface([this, onTap = std::move(onTap)] { onTap(_id); }, parent), _id(std::move(id)),
      _colour(std::move(colour)), _fill(new AnimationController(kCrumbFill, this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(_fill, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void OrbitTrailCrumb::setStep(const QString &label, const std::optional<QString> &caption, bool current)
{
    const bool wasCurrent = _current;
    _label = label;
    _current = current;
    setTappable(!current);
    setSemantics(this, crumbSpokenLabel(label, caption, current), !current);
    setSemanticsSelected(this, current);
    // Calling again with an unchanged state does not restart a fill that has reached its end
    // value. One that is still short of it is sent there again.
    if (current != wasCurrent || _fill->value() != (current ? 1.0 : 0.0))
        _fill->animateTo(current ? 1.0 : 0.0, motionDuration(kCrumbFill), QEasingCurve::OutCubic);
    updateGeometry();
    update();
}

// The label counts for at most maxLabelWidth, so a crumb asks for no more than 20 + 7 + 6 + 150 =
// 183. Rounding up keeps a label that fits from being cut.
QSize OrbitTrailCrumb::sizeHint() const
{
    const double label = std::min(maxLabelWidth, QFontMetricsF(crumbFont(_current)).horizontalAdvance(_label));
    return {int(std::ceil(kCrumbPadding * 2 + kCrumbDot + kCrumbGap + label)), int(kCrumbHeight)};
}

void OrbitTrailCrumb::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintPill(painter, box, withAlpha(_colour, kCrumbFillAlpha * _fill->value()),
              withAlpha(_colour, _current ? 0.9 : 0.45), 1.0);
    const double mid = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(_colour);
    painter.drawEllipse(QRectF(kCrumbPadding, mid - kCrumbDot / 2, kCrumbDot, kCrumbDot));
    const double x = kCrumbPadding + kCrumbDot + kCrumbGap;
    // The same parts as in sizeHint, taken off the real width: a crumb 74 wide leaves 74 - 23 - 10
    // = 41 for the label. The extra 1 below is slack against rounding.
    const double room = width() - x - kCrumbPadding;
    const QFont font = crumbFont(_current);
    painter.setFont(font);
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(x, 0, room + 1, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(font).elidedText(_label, Qt::ElideRight, room + 1));
}

OrbitTrailBar::OrbitTrailBar(OrbitGraphPtr graph, const OrbitTrail &trail, std::function<void(const QString &)> onTap,
                             RelationOf relationOf, QWidget *parent)
    : QWidget(parent), _onTap(std::move(onTap)), _relationOf(std::move(relationOf)),
      _row(new WrapLayout(kTrailSpacing, kTrailSpacing, Qt::AlignLeft, this)),
      _routeIcon(new KitIcon(QStringLiteral("route"), 15, &AppColors::textMuted, this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setTrail(std::move(graph), trail);
}

int OrbitTrailBar::heightForWidth(int width) const { return _row->heightForWidth(width); }

// Relies on setTrail to leave in _order only ids that have a crumb; for another id value() would
// put a null pointer in the list.
QList<OrbitTrailCrumb *> OrbitTrailBar::crumbs() const
{
    QList<OrbitTrailCrumb *> shown;
    for (const QString &id : _order)
        shown.append(_crumbs.value(id));
    return shown;
}

void OrbitTrailBar::setTrail(OrbitGraphPtr graph, const OrbitTrail &trail)
{
    // A crumb's colour is fixed when it is made, and the same id may be a different node in
    // another graph, so no crumb is carried over.
    if (graph != _graph) {
        for (OrbitTrailCrumb *crumb : std::as_const(_crumbs))
            discardLater(crumb);
        _crumbs.clear();
        _graph = std::move(graph);
    }
    QStringList steps;
    // Ids the graph does not hold are skipped and a repeated id keeps its first place: a, b, a, c
    // becomes a, b, c. One crumb per id is also what the hash can hold.
    if (_graph) {
        for (const QString &id : trail.ids())
            if (_graph->byId(id) && !steps.contains(id))
                steps.append(id);
    }
    // This deletes the layout items, not the widgets in them, so the crumbs and the route icon
    // live on and can be added again in the new order.
    while (_row->count() > 0)
        delete _row->takeAt(0);
    for (QWidget *separator : std::as_const(_separators))
        discardLater(separator);
    _separators.clear();
    for (auto it = _crumbs.begin(); it != _crumbs.end();) {
        if (!steps.contains(it.key())) {
            discardLater(it.value());
            it = _crumbs.erase(it);
        } else {
            ++it;
        }
    }
    setVisible(steps.size() >= 2);
    // The crumb of a single remaining step stays in _crumbs for reuse when the trail grows, but
    // crumbs() reports none while the bar is hidden.
    if (steps.size() < 2) {
        _order.clear();
        return;
    }
    _order = steps;
    _row->addWidget(_routeIcon);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const OrbitNode &node = *_graph->byId(steps[i]);
        if (i > 0) {
            auto *separator = new KitText(QStringLiteral("›"), {.font = kitFont(12), .colour = &AppColors::textMuted,
                                                                 .wrap = false},
                                          this);
            _separators.append(separator);
            _row->addWidget(separator);
        }
        // A reference to the hash slot: a missing id is inserted as null, and the assignment below
        // then stores the new crumb there.
        OrbitTrailCrumb *&crumb = _crumbs[node.id];
        if (!crumb)
            crumb = new OrbitTrailCrumb(node.id, orbitNodeColor(node), _onTap, this);
        // Asks about the two neighbours as shown. If a step between them was skipped above, the
        // relation is sought between the ones on either side of it.
        const std::optional<QString> caption =
            i > 0 && _relationOf ? _relationOf(steps[i - 1], steps[i]) : std::nullopt;
        crumb->setStep(node.label, caption, i == steps.size() - 1);
        _row->addWidget(crumb);
        // A child created after its parent became visible stays hidden until it is shown. The
        // separators need the same below.
        crumb->show();
    }
    for (QWidget *separator : _separators)
        separator->show();
    updateGeometry();
}

} // namespace lectorio
