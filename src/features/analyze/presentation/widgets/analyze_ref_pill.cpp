/*
 * Draws one passage slot and tells its tap, its long press and the tap on its remove badge apart.
 * The pointer callbacks keep the pressed look and run the hold timer, and _held carries the
 * outcome of the hold over to the tap, so one press does not count as both. The size hint and the
 * painting use the same fonts, gaps and side margins, so a change to one has to be made in the
 * other.
 */
#include "features/analyze/presentation/widgets/analyze_ref_pill.h"

#include "features/analyze/presentation/widgets/analyze_picker_painters.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/pointer_tracker.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

QFont refPillCaptionFont() { return kitFont(9, 600, 1.3); }

QFont refPillLineFont(bool compact, bool filled) { return kitFont(compact ? 14 : 15, filled ? 700 : 600); }

class RefPillRemoveBadge final : public TapSurface {
public:
    RefPillRemoveBadge(std::function<void()> onTap, QWidget *parent) : TapSurface(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("AnalyzeRefPillRemove"));
        setSemantics(this, QStringLiteral("Remove passage"), true);
        setFixedSize(AnalyzeRefPill::kBadgeTouch, AnalyzeRefPill::kBadgeTouch);
    }

    // The circle inside the touch area: 13 from its left, 6 below its top.
    [[nodiscard]] static QRectF circle() { return {13, 6, AnalyzeRefPill::kBadgeSide, AnalyzeRefPill::kBadgeSide}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::text());
        painter.drawEllipse(circle());
        paintIcon(painter, circle().adjusted(4, 4, -4, -4), QStringLiteral("close"), std::nullopt, AppColors::background(),
                  11);
    }
};

} // namespace

AnalyzeRefPill::AnalyzeRefPill(AnalyzeRefPillSpec spec, QWidget *parent) : QWidget(parent), _spec(std::move(spec))
{
    setObjectName(QStringLiteral("AnalyzeRefPill"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // The spoken name joins caption and main line, as in "PASSAGE A Tap to select"; without a
    // caption there is no leading space.
    setSemantics(this, (_spec.caption.isEmpty() ? QString() : _spec.caption + QLatin1Char(' ')) + mainLine(), true);
    _hold.setSingleShot(true);
    _hold.setInterval(kLongPressMs);
    // The pressed check keeps a timeout that comes in after the release from counting as a long
    // press.
    connect(&_hold, &QTimer::timeout, this, [this] {
        if (_pressed && _spec.onLongPress)
            longPress();
    });
    PointerCallbacks callbacks;
    callbacks.down = [this] {
        // Clears the mark left by an earlier long press, which would otherwise swallow the taps
        // after it.
        _held = false;
        setPressed(true);
        if (_spec.onLongPress)
            _hold.start();
    };
    // _held is left as it is here, because the tap callback still reads it to ignore the release
    // of a long press.
    callbacks.up = callbacks.cancel = [this] {
        _hold.stop();
        setPressed(false);
    };
    callbacks.tap = [this] {
        if (!_held && _spec.onTap)
            _spec.onTap();
    };
    new PointerTracker(this, std::move(callbacks));
    // The badge exists only for a removable passage, so _badge can be null and other methods test
    // it first.
    if (_spec.onRemove) {
        _badge = new RefPillRemoveBadge(_spec.onRemove, this);
        _badge->raise();
    }
}

// A label wins even when its text is empty; then comes the hint, then the default.
QString AnalyzeRefPill::mainLine() const
{
    if (_spec.label)
        return *_spec.label;
    return _spec.hint.value_or(QStringLiteral("Tap to select"));
}

double AnalyzeRefPill::borderWidth() const
{
    // An empty slot has no solid border; its dashed outline comes from emptySlotOutline.
    if (isEmptySlot())
        return 0;
    return _spec.isAnchor ? 2.5 : 2.0;
}

QColor AnalyzeRefPill::borderColour() const
{
    return _spec.isAnchor ? QColor::fromRgba(kAnalyzeAnchorInk) : AppColors::text();
}

QColor AnalyzeRefPill::accentColour() const { return borderColour(); }

QRectF AnalyzeRefPill::badgeCircle() const
{
    // The circle is given in the badge's own coordinates, so it is moved by the badge's position
    // to become one in the pill.
    return _badge ? RefPillRemoveBadge::circle().translated(_badge->pos()) : QRectF();
}

void AnalyzeRefPill::longPress()
{
    // The mark is set before the callback runs, so the release that follows is no tap. The
    // callback comes last because it may lead to this pill being replaced, and nothing touches the
    // pill after it.
    _held = true;
    _hold.stop();
    if (_spec.onLongPress)
        _spec.onLongPress();
}

QSize AnalyzeRefPill::sizeHint() const
{
    const bool filled = !isEmptySlot();
    double height = 2 * verticalPadding() + QFontMetricsF(refPillLineFont(_spec.compact, filled)).height();
    if (!_spec.caption.isEmpty())
        height += QFontMetricsF(refPillCaptionFont()).height() + 2;
    // The 16 is the margin of 8 on either side that paintEvent leaves. Both sizes are rounded up
    // so that the text is not cut: a text 80.3 wide asks for 97.
    const double width = 16 + QFontMetricsF(refPillLineFont(_spec.compact, filled)).horizontalAdvance(mainLine());
    return {int(std::ceil(width)), int(std::ceil(height))};
}

// A long label does not hold the row wide, since painting shortens it with an ellipsis; the height
// may not shrink.
QSize AnalyzeRefPill::minimumSizeHint() const { return {16, sizeHint().height()}; }

void AnalyzeRefPill::setPressed(bool pressed)
{
    if (_pressed == pressed)
        return;
    _pressed = pressed;
    update();
}

void AnalyzeRefPill::resizeEvent(QResizeEvent *event)
{
    // The layout decides the pill's width, so the badge is put back in the top right corner at
    // each resize.
    QWidget::resizeEvent(event);
    if (_badge)
        _badge->move(width() - kBadgeTouch, 0);
}

void AnalyzeRefPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box(rect());
    const QPainterPath shape = roundedPath(box, CornerRadii::all(kRadius));
    painter.fillPath(shape, AppColors::background());
    // The two tints lie over each other and together cover about a quarter: 1 - 0.92 × 0.82 is
    // 0.25.
    if (_pressed) {
        painter.fillPath(shape, withAlpha(accentColour(), 0.08));
        painter.fillPath(shape, withAlpha(accentColour(), 0.18));
    }
    if (isEmptySlot()) {
        emptySlotOutline().paint(painter, box.size());
    } else {
        // A pen is centred on its path, so the path moves in by half the width, 1.25 for the
        // anchor's 2.5. The radius shrinks by the same amount, which keeps the outer edge on the
        // filled shape's corners.
        const double half = borderWidth() / 2;
        QPen pen(borderColour());
        pen.setWidthF(borderWidth());
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedPath(box.adjusted(half, half, -half, -half), CornerRadii::all(kRadius - half)));
    }

    const bool filled = !isEmptySlot();
    const QFont lineFont = refPillLineFont(_spec.compact, filled);
    const QFontMetricsF lineMetrics(lineFont);
    double contentHeight = lineMetrics.height();
    const QFontMetricsF captionMetrics(refPillCaptionFont());
    if (!_spec.caption.isEmpty())
        contentHeight += captionMetrics.height() + 2;
    // Caption, gap and line are centred as one block: 40 of content in a box of 60 starts at 10.
    double y = (box.height() - contentHeight) / 2;
    // A pill narrower than its margins gets a text width of 0 instead of a negative one.
    const QRectF column(8, 0, std::max(0.0, box.width() - 16), box.height());
    if (!_spec.caption.isEmpty()) {
        painter.setFont(refPillCaptionFont());
        painter.setPen(_spec.isAnchor ? QColor::fromRgba(kAnalyzeAnchorInk) : AppColors::textSecondary());
        painter.drawText(QRectF(column.left(), y, column.width(), captionMetrics.height()), Qt::AlignCenter,
                         captionMetrics.elidedText(_spec.caption, Qt::ElideRight, column.width()));
        y += captionMetrics.height() + 2;
    }
    painter.setFont(lineFont);
    painter.setPen(filled ? AppColors::text() : QColor::fromRgba(kAnalyzeHintInk));
    painter.drawText(QRectF(column.left(), y, column.width(), lineMetrics.height()), Qt::AlignCenter,
                     lineMetrics.elidedText(mainLine(), Qt::ElideRight, column.width()));
}

} // namespace lectorio
