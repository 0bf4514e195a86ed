/*
 * Paints the row of labels twice: the switch draws the pill and the plain row, and a layer above
 * it draws the thumb and the same row in the selected colour, clipped to the thumb. The segments
 * are buttons that paint nothing and supply clicks, focus and accessibility. A click runs through
 * select() to the host's callback, and the thumb moves only when the host answers with
 * setCurrent(). The animated position counts in segments, so 1.5 lies halfway between the second
 * and the third.
 */
#include "features/hymns/presentation/widgets/hymn_sheet_view_switch.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace lectorio {
namespace {

using namespace std::chrono_literals;

constexpr double kPillHeight = 32;
// Gap between the pill's edge and the thumb. placeSegments() uses the same value sideways, so the
// cells line up with the thumb's resting places.
constexpr double kThumbInset = 3;
constexpr double kLabelSize = 13;

// One choice of a mutually exclusive group, announced with its selected state.
class SheetSegmentAccessible final : public QAccessibleWidget {
public:
    explicit SheetSegmentAccessible(HymnSheetViewSegment *segment)
        : QAccessibleWidget(segment, QAccessible::RadioButton)
    {
    }
    // The cast holds because the constructor takes nothing but a segment.
    [[nodiscard]] HymnSheetViewSegment *segment() const { return static_cast<HymnSheetViewSegment *>(widget()); }
    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? segment()->accessibleName() : QAccessibleWidget::text(kind);
    }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = segment()->isChecked();
        return state;
    }
    [[nodiscard]] QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        // click() takes the same route as the mouse, so a press from assistive technology also
        // ends in select().
        if (name == pressAction())
            segment()->click();
    }
    [[nodiscard]] QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

// Qt asks by meta-object class name, which includes the namespace. Null lets Qt look further for
// an interface.
QAccessibleInterface *sheetSegmentAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("lectorio::HymnSheetViewSegment"))
        if (auto *segment = qobject_cast<HymnSheetViewSegment *>(object))
            return new SheetSegmentAccessible(segment);
    return nullptr;
}

// The highlighted copy of the labels on the thumb; takes no taps and is not announced.
class SheetThumbLayer final : public QWidget {
public:
    explicit SheetThumbLayer(HymnSheetViewSwitch *owner) : QWidget(owner), _owner(owner)
    {
        // The layer lies over all segments, so without this it would swallow their clicks.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const HymnSheetViewThumb thumb = _owner->thumb();
        if (thumb.count == 0)
            return;
        const HymnSheetViewSwitchTones tones = HymnSheetViewSwitchTones::resolve();
        SmoothPainter painter(this);
        painter.setClipPath(thumb.clipFor(size()));
        painter.fillRect(rect(), tones.thumb);
        // The layer covers exactly the switch's rectangle, so the segment geometry read by
        // _labels() needs no offset here.
        _owner->_labels(painter, tones.selectedLabel);
    }

private:
    HymnSheetViewSwitch *_owner;
};

// Shrinks a label that is too wide in proportion to its measured width, but not below 7. A label
// 104 wide in a cell of 78 gets 13 * 78 / 104 = 9.75. A cell of no width ends at 7 as well.
QFont sheetLabelFont(const QString &label, double width)
{
    QFont font = kitFont(kLabelSize, 700, 0.3);
    const double natural = QFontMetricsF(font).horizontalAdvance(label);
    if (natural > width && natural > 0)
        font = kitFont(std::max(7.0, kLabelSize * width / natural), 700, 0.3);
    return font;
}

} // namespace

HymnSheetViewSwitchTones HymnSheetViewSwitchTones::resolve()
{
    const QColor track = AppColors::surfaceLight();
    const QColor thumb = accentOn(track);
    const QColor secondary = AppColors::textSecondary();
    // The secondary text colour is kept only if it reaches a contrast of 4.5 on the track, the
    // usual minimum for small text; otherwise a legible colour for the track replaces it.
    return {.track = track,
            .thumb = thumb,
            .selectedLabel = legibleOn(thumb),
            .label = contrastRatio(secondary, track) >= 4.5 ? secondary : legibleOn(track)};
}

// Divides the width inside the insets evenly and places the thumb at t cells from the start; a
// count of 0 is treated as 1 to avoid a division by zero. For a width of 366, an inset of 3 and 4
// segments, a cell is 90 wide and t = 1 gives a left edge of 93. Right to left, this is mirrored
// to 366 - 93 - 90 = 183.
QRectF HymnSheetViewThumb::rectFor(QSizeF size) const
{
    const double w = (size.width() - 2 * inset.x()) / std::max(1, count);
    double left = inset.x() + t * w;
    if (rightToLeft)
        left = size.width() - left - w;
    return {left, inset.y(), w, size.height() - 2 * inset.y()};
}

QPainterPath HymnSheetViewThumb::clipFor(QSizeF size) const
{
    const QRectF thumb = rectFor(size);
    QPainterPath path;
    path.addRoundedRect(thumb, thumb.height() / 2, thumb.height() / 2);
    return path;
}

bool HymnSheetViewThumb::shouldReclip(const HymnSheetViewThumb &old) const { return !(*this == old); }

HymnSheetViewSegment::HymnSheetViewSegment(HymnSheetView view, QWidget *parent) : QAbstractButton(parent), _view(view)
{
    // A static initialiser runs once per process, so the factory is installed with the first
    // segment and not again.
    static const bool installed = [] {
        QAccessible::installFactory(sheetSegmentAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setCheckable(true);
    // Tab reaches a segment, while a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(hymnSheetViewLabel(view));
    setText(hymnSheetViewLabel(view));
}

void HymnSheetViewSegment::setSelectedView(bool selected)
{
    // setChecked() doesn't emit clicked, so setting the selection from code never comes back
    // through select().
    setChecked(selected);
    setCursor(selected ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// The labels are painted by the switch, under and over the thumb.
void HymnSheetViewSegment::paintEvent(QPaintEvent *) {}

HymnSheetViewSwitch::HymnSheetViewSwitch(QList<HymnSheetView> views, HymnSheetView current,
                                         std::function<void(HymnSheetView)> onSelect, bool paddedTargets,
                                         QWidget *parent)
    : QWidget(parent), _views(std::move(views)), _current(current), _onSelect(std::move(onSelect)),
      _padded(paddedTargets), _highlight(new SheetThumbLayer(this)),
      _position(new AnimationController(220ms, this, AnimationController::Bounds::unbounded))
{
    setFixedHeight(_padded ? 48 : 32);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Each step of the glide asks for a repaint of the highlight layer, which reads the position
    // afresh through thumb().
    connect(_position, &AnimationController::valueChanged, _highlight, qOverload<>(&QWidget::update));
    rebuildSegments();
    _position->setValue(indexOfCurrent());
}

QSize HymnSheetViewSwitch::sizeHint() const { return {int(std::max<qsizetype>(1, _views.size()) * 88), height()}; }

// Space above and below the pill: (48 - 32) / 2 = 8 with padded targets, otherwise 0.
double HymnSheetViewSwitch::verticalInset() const { return (height() - kPillHeight) / 2; }

// A current view that isn't in the list gives -1, which is raised to 0: the thumb rests on the
// first segment though no segment is checked.
int HymnSheetViewSwitch::indexOfCurrent() const { return std::max(0, int(_views.indexOf(_current))); }

HymnSheetViewThumb HymnSheetViewSwitch::thumb() const
{
    // The thumb is 26 high in both modes: 48 - 2 * 11 when padded and 32 - 2 * 3 when not.
    return {.t = _position->value(),
            .count = int(_views.size()),
            .inset = QPointF(kThumbInset, verticalInset() + kThumbInset),
            .rightToLeft = layoutDirection() == Qt::RightToLeft};
}

void HymnSheetViewSwitch::setViews(QList<HymnSheetView> views)
{
    if (views == _views)
        return;
    _views = std::move(views);
    rebuildSegments();
    // A new set of views puts the thumb in its place without a glide.
    _position->setValue(indexOfCurrent());
    update();
}

void HymnSheetViewSwitch::setCurrent(HymnSheetView current)
{
    if (current == _current)
        return;
    _current = current;
    for (HymnSheetViewSegment *segment : _segments)
        segment->setSelectedView(segment->view() == _current);
    _position->animateTo(indexOfCurrent(), motionDuration(220ms), easeOutCubicCurve());
}

void HymnSheetViewSwitch::rebuildSegments()
{
    qDeleteAll(_segments);
    _segments.clear();
    for (HymnSheetView view : _views) {
        auto *segment = new HymnSheetViewSegment(view, this);
        segment->setSelectedView(view == _current);
        connect(segment, &QAbstractButton::clicked, this, [this, view] { select(view); });
        _segments.push_back(segment);
        // A child added to a parent that is already visible stays hidden until it is shown.
        segment->show();
    }
    // New children are stacked on top, so the highlight has to be raised again after each rebuild.
    _highlight->raise();
    placeSegments();
}

void HymnSheetViewSwitch::placeSegments()
{
    _highlight->setGeometry(rect());
    const int count = int(_segments.size());
    for (int i = 0; i < count; ++i) {
        // No vertical inset here: the cells take the full height, so the padding around the pill
        // accepts clicks too.
        const QRectF cell = HymnSheetViewThumb{.t = double(i), .count = count, .inset = QPointF(kThumbInset, 0),
                                               .rightToLeft = layoutDirection() == Qt::RightToLeft}
                                .rectFor(size());
        _segments[i]->setGeometry(cell.toRect());
    }
}

void HymnSheetViewSwitch::select(HymnSheetView view)
{
    // A click toggles the button; the chosen view stays the host's to set.
    for (HymnSheetViewSegment *segment : _segments)
        segment->setChecked(segment->view() == _current);
    if (view == _current)
        return;
    // A click on the view already shown is neither counted nor reported.
    ++_clicks;
    if (_onSelect)
        _onSelect(view);
}

void HymnSheetViewSwitch::_labels(QPainter &painter, const QColor &colour) const
{
    painter.setPen(colour);
    for (const HymnSheetViewSegment *segment : _segments) {
        const QRectF cell = QRectF(segment->geometry()).adjusted(4, 0, -4, 0);
        const QString label = hymnSheetViewLabel(segment->view());
        painter.setFont(sheetLabelFont(label, cell.width()));
        painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, label);
    }
}

void HymnSheetViewSwitch::paintEvent(QPaintEvent *)
{
    if (_views.isEmpty())
        return;
    const HymnSheetViewSwitchTones tones = HymnSheetViewSwitchTones::resolve();
    SmoothPainter painter(this);
    // The half pixel centres the 1 px border on whole pixels, and the vertical inset keeps the
    // pill 32 high inside a padded switch.
    const QRectF pill = QRectF(rect()).adjusted(0.5, verticalInset() + 0.5, -0.5, -verticalInset() - 0.5);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(tones.track);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    _labels(painter, tones.label);
}

void HymnSheetViewSwitch::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeSegments();
}

void HymnSheetViewSwitch::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The cells are laid out in mirrored order, so a change of direction has to place them again.
    if (event->type() == QEvent::LayoutDirectionChange)
        placeSegments();
}

} // namespace lectorio
