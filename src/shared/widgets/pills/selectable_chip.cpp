/*
 * Paints a chip whose sizing, colours, fonts and press effect come from a ChipLook. Press and
 * selection are each a number from 0 to 1, read from a controller if the look gives that change a
 * duration, or else from the plain flag. paintEvent() blends the idle and selected colours by the
 * selection, then draws the box, the leading mark and the label. The setters store the new
 * content, ask for a repaint and, as needed, refresh the size or the announcement.
 */
#include "shared/widgets/pills/selectable_chip.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lectorio {

namespace {

// The colour at t between the two states' colours; none where the state at hand has none.
std::optional<QColor> colourAt(ChipColour idle, ChipColour selected, double t)
{
    if (t <= 0)
        return idle ? std::optional(idle()) : std::nullopt;
    // With no idle colour there is nothing to blend from, so the selected one shows in full as
    // soon as t leaves 0.
    if (t >= 1 || !idle)
        return selected ? std::optional(selected()) : std::nullopt;
    // With no selected colour the idle one goes as soon as t leaves 0, rather than fading out.
    return selected ? std::optional(lerpColor(idle(), selected(), t)) : std::nullopt;
}

QPainterPath roundedBox(const QRectF &box, const std::optional<double> &radius)
{
    // No radius means fully round ends: a box 32 high gets 16.
    const double r = radius.value_or(box.height() / 2);
    QPainterPath path;
    path.addRoundedRect(box, r, r);
    return path;
}

} // namespace

SelectableChip::SelectableChip(QString label, bool selected, std::function<void()> onTap, ChipLook look,
                               QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _selected(selected), _look(std::move(look))
{
    // A zero duration creates no controller, which is why the methods below test the pointer
    // before they use it.
    if (_look.pressEase.count() > 0) {
        _press = new AnimationController(_look.pressEase, this);
        connect(_press, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    }
    if (_look.selectEase.count() > 0) {
        _selection = new AnimationController(_look.selectEase, this);
        // Set directly and before the connection, so a chip built as selected is painted that way
        // from the start, with no animation.
        _selection->setValue(selected ? 1.0 : 0.0);
        connect(_selection, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    }
    applySizing();
}

void SelectableChip::applySizing()
{
    // fitsLabel lets a layout follow sizeHint(), while fixedToLabel pins the size as it is now, so
    // present() has to pin it again for a new label.
    switch (_look.sizing) {
    case ChipLook::Sizing::fitsLabel:
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        break;
    case ChipLook::Sizing::fixedToLabel:
        setFixedSize(sizeHint());
        break;
    case ChipLook::Sizing::stretches:
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumSize(_look.minimumWidth, _look.height);
        break;
    }
}

void SelectableChip::setSelected(bool selected)
{
    // Setting the same state again must not restart the animation or repeat the announcement.
    if (selected == _selected)
        return;
    _selected = selected;
    if (_selection)
        _selection->animateTo(selected ? 1.0 : 0.0, motionDuration(_look.selectEase));
    refreshAnnouncement();
    update();
}

// Unlike setSelected(), this moves the selection straight to its end value, so a new label does
// not appear with a fade from the former state.
void SelectableChip::present(QString label, bool selected)
{
    _label = std::move(label);
    _selected = selected;
    if (_selection)
        _selection->setValue(selected ? 1.0 : 0.0);
    refreshAnnouncement();
    // A fixed size ignores the hint; updateGeometry() alone would leave the chip at the old
    // label's width.
    if (_look.sizing == ChipLook::Sizing::fixedToLabel)
        setFixedSize(sizeHint());
    updateGeometry();
    update();
}

void SelectableChip::setLeadingDot(QColor colour)
{
    _dot = std::move(colour);
    updateGeometry();
    update();
}

void SelectableChip::setLeadingIcon(QString icon)
{
    _icon = std::move(icon);
    updateGeometry();
    update();
}

void SelectableChip::announce(QString prefix)
{
    _announcedPrefix = std::move(prefix);
    refreshAnnouncement();
}

void SelectableChip::refreshAnnouncement()
{
    // Until announce() has set a prefix, this sets no semantics. An empty prefix counts as set,
    // and the label is then announced alone.
    if (!_announcedPrefix)
        return;
    setSemantics(this, *_announcedPrefix + _label, true);
    setSemanticsSelected(this, _selected);
}

double SelectableChip::pressHighlight() const
{
    if (_press)
        return _press->value();
    return isPressed() ? 1.0 : 0.0;
}

void SelectableChip::pressChanged(bool pressed)
{
    if (_press)
        _press->animateTo(pressed ? 1.0 : 0.0, motionDuration(_look.pressEase));
}

double SelectableChip::selection() const
{
    if (_selection)
        return _selection->value();
    return _selected ? 1.0 : 0.0;
}

const QFont &SelectableChip::fontFor(bool selected) const
{
    return selected && _look.selectedFont ? *_look.selectedFont : _look.font;
}

// A dot and an icon share one place, so the width is counted once even if both are set;
// paintEvent() then draws the dot.
double SelectableChip::leadWidth() const { return _dot || _icon ? _look.leadSize + _look.leadGap : 0.0; }

QSize SelectableChip::sizeHint() const
{
    // A negative stretchWidth means that the look gives no preferred width, and QWidget's own hint
    // is used.
    if (_look.sizing == ChipLook::Sizing::stretches)
        return _look.stretchWidth < 0 ? QWidget::sizeHint() : QSize(_look.stretchWidth, _look.height);
    // Measured in the selected font in either state, so selecting a chip does not change its size.
    const double label = std::min(_look.maxLabelWidth, QFontMetricsF(fontFor(true)).horizontalAdvance(_label));
    // A label 50.3 wide with padding 12, a lead of 8 and a gap of 6 gives 88.3, rounded up to 89.
    return {int(std::ceil(label + 2 * _look.padding + leadWidth())), _look.height};
}

void SelectableChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double t = selection();
    // The outline width, press ink and font are not blended; they change over at the halfway
    // point, while the colours below move gradually.
    const ChipFace &face = t >= 0.5 ? _look.selected : _look.idle;
    const std::optional<QColor> fill = colourAt(_look.idle.fill, _look.selected.fill, t);
    const std::optional<QColor> outline = colourAt(_look.idle.outline, _look.selected.outline, t);
    const QColor ink = colourAt(_look.idle.ink, _look.selected.ink, t).value_or(QColor());
    const double m = _look.margin;
    const QRectF box = QRectF(rect()).adjusted(m, m, -m, -m);
    const double inset = outline ? face.outlineWidth / 2 : 0.0;
    const QPainterPath shape = roundedBox(box.adjusted(inset, inset, -inset, -inset), _look.radius);
    const double press = _look.press == ChipLook::Press::none ? 0.0 : pressHighlight();
    // An invalid colour stands for no press effect and is tested before each use. With pressAlpha
    // 0.1 and the press half eased in, the ink's alpha is 0.05.
    const QColor pressInk = press > 0 && face.pressInk ? withAlpha(face.pressInk(), _look.pressAlpha * press) : QColor();
    const QFont &font = fontFor(t >= 0.5);
    const QFontMetricsF metrics(font);

    // With an underline there is no box: the fill colours the line under the text instead, and
    // neither outline nor press ink is drawn.
    if (!_look.underline) {
        if (fill)
            painter.fillPath(shape, *fill);
        // The drawing order makes the press modes differ. Here the ink lies under the outline;
        // overOutline covers the stroke's inner half, as the shape runs along its middle; overBox
        // fills the outer box and covers the whole stroke.
        if (pressInk.isValid() && _look.press == ChipLook::Press::underOutline)
            painter.fillPath(shape, pressInk);
        if (outline) {
            painter.setPen(QPen(*outline, face.outlineWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(shape);
        }
        if (pressInk.isValid() && _look.press == ChipLook::Press::overOutline)
            painter.fillPath(shape, pressInk);
        if (pressInk.isValid() && _look.press == ChipLook::Press::overBox)
            painter.fillPath(roundedBox(box, _look.radius), pressInk);
    }

    double x = _look.padding;
    const QRectF lead(x, (height() - _look.leadSize) / 2.0, _look.leadSize, _look.leadSize);
    if (_dot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*_dot);
        painter.drawEllipse(lead);
    } else if (_icon) {
        paintIcon(painter, lead, *_icon, std::nullopt, ink, _look.leadSize);
    }
    x += leadWidth();

    QString shown = _label;
    // A finite maximum width comes first, even for a stretching chip. Otherwise a stretching chip
    // 120 wide with padding 12 shortens its label to 96.
    if (std::isfinite(_look.maxLabelWidth))
        shown = metrics.elidedText(_label, Qt::ElideRight, _look.maxLabelWidth);
    else if (_look.sizing == ChipLook::Sizing::stretches)
        shown = metrics.elidedText(_label, Qt::ElideRight, width() - 2 * _look.padding);
    painter.setFont(font);
    painter.setPen(ink);
    if (_look.underline) {
        // The text keeps to its own height at the top so that the line can follow below it, after
        // the gap and across the full width.
        const double textHeight = metrics.height();
        painter.drawText(QRectF(x, 0, width() - x, textHeight), Qt::AlignLeft | Qt::AlignVCenter, shown);
        if (fill)
            painter.fillPath(roundedPath(QRectF(0, textHeight + _look.underline->gap, width(), _look.underline->thickness),
                                         CornerRadii::all(_look.underline->radius)),
                             *fill);
    } else if (_look.centred) {
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, shown);
    } else {
        painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         shown);
    }
}

} // namespace lectorio
