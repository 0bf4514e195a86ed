/*
 * Builds and paints the parts that the analysis views share. The plain ones create their children
 * once, in the constructor, and paint at most a background or a marker, which Qt draws before the
 * children. The weight bar and the tab bar each hold an AnimationController: a setter keeps the
 * old state beside the new one, sets the controller to 0 and runs it to 1, and valueChanged
 * repaints the widget with a mix of both. A value of 1 therefore means settled, and both
 * constructors start there.
 */
#include "features/analysis/presentation/widgets/rw_parts.h"

#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

using namespace std::chrono_literals;

namespace lectorio {
namespace {

// The keys stay in list order, so setDimensions treats a reordered list as a new one, just as it
// does an added or removed key.
QStringList rwKeysOf(const QList<ReferenceWeightDimension> &dimensions)
{
    QStringList keys;
    for (const ReferenceWeightDimension &dimension : dimensions)
        keys.append(dimension.key);
    return keys;
}

void paintRwBar(QPainter &painter, const QRectF &box, const QList<ReferenceWeightDimension> &dimensions, double opacity)
{
    if (RwStackedWeightBar::isEmptyBar(dimensions) || opacity <= 0)
        return;
    // Opacity and clip are undone by the restore below; otherwise the first bar of a cross-fade
    // would pass them on to the second.
    painter.save();
    painter.setOpacity(opacity);
    QPainterPath clip;
    clip.addRoundedRect(box, 8, 8);
    // The segments are plain rectangles laid edge to edge; the clip is what rounds the two outer
    // ends of the bar.
    painter.setClipPath(clip);
    const QList<double> widths = RwStackedWeightBar::segmentWidths(dimensions, box.width());
    double x = box.left();
    for (qsizetype i = 0; i < dimensions.size(); ++i) {
        painter.fillRect(QRectF(x, box.top(), widths[i], box.height()), QColor::fromRgba(referenceDimensionColor(dimensions[i].key)));
        x += widths[i];
    }
    painter.restore();
}

} // namespace

RwSummary::RwSummary(const QString &text, QWidget *parent) : QWidget(parent)
{
    auto *row = paddedRow(this, QMargins(14, 14, 14, 14), 8);
    row->addWidget(new KitIcon(QStringLiteral("auto_awesome"), 16, &AppColors::primary, this), 0, Qt::AlignTop);
    row->addWidget(new KitText(text, {.font = kitFont(13.5), .colour = &AppColors::textSecondary, .lineHeight = 1.5}, this), 1);
}

void RwSummary::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    BoxDecoration decoration;
    decoration.color = withAlpha(AppColors::primary(), 0.06);
    decoration.image = stainedGlassCardOverlay();
    decoration.borderColor = withAlpha(AppColors::primary(), 0.3);
    decoration.radii = CornerRadii::all(14);
    // The half-pixel inset keeps the outer half of a one-pixel border inside the widget instead of
    // being cut off at its edge.
    paintBoxDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), decoration);
}

RwStackedWeightBar::RwStackedWeightBar(QList<ReferenceWeightDimension> dimensions, QWidget *parent)
    : QWidget(parent), _dimensions(std::move(dimensions)), _fade(new AnimationController(350ms, this))
{
    _fade->setValue(1);
    connect(_fade, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(isEmptyBar() ? 0 : 14);
}

// Only a change of keys fades; new percentages for the same keys show at the next repaint. The old
// list must be copied to _previous before _dimensions is overwritten. A call during a fade starts
// again at 0, with the list that was fading in now fading out.
void RwStackedWeightBar::setDimensions(QList<ReferenceWeightDimension> dimensions)
{
    if (dimensions == _dimensions)
        return;
    const bool keysChanged = rwKeysOf(dimensions) != rwKeysOf(_dimensions);
    if (keysChanged) {
        _previous = _dimensions;
        _fade->setValue(0);
        _fade->animateTo(1, motionDuration(350ms));
    }
    _dimensions = std::move(dimensions);
    // Read after the fade has started and _dimensions is replaced: an empty new list still keeps
    // the 14 pixels while a visible old bar has to fade out.
    setFixedHeight(isEmptyBar() && (!isCrossFading() || isEmptyBar(_previous)) ? 0 : 14);
    update();
}

bool RwStackedWeightBar::isCrossFading() const
{
    return _fade->value() < 1;
}

// Sums the raw percentages, without the minimum of 1 that segmentWidths applies. Two dimensions of
// 0 thus make an empty bar, although segmentWidths would give each of them half the width.
bool RwStackedWeightBar::isEmptyBar(const QList<ReferenceWeightDimension> &dimensions)
{
    int total = 0;
    for (const ReferenceWeightDimension &dimension : dimensions)
        total += dimension.percent;
    return total < 1;
}

// Divides by the sum of the raised shares, not by 100, so the segments fill the width whatever the
// percentages add up to. Shares 60, 40 and 0 in a width of 202 count as 60, 40 and 1, total 101,
// and get 120, 80 and 2. The result has one entry per dimension, which paintRwBar relies on when
// it indexes both lists together.
QList<double> RwStackedWeightBar::segmentWidths(const QList<ReferenceWeightDimension> &dimensions, double width)
{
    QList<double> widths;
    double total = 0;
    for (const ReferenceWeightDimension &dimension : dimensions)
        total += std::max(1, dimension.percent);
    for (const ReferenceWeightDimension &dimension : dimensions)
        widths.append(total > 0 ? width * std::max(1, dimension.percent) / total : 0);
    return widths;
}

QSize RwStackedWeightBar::sizeHint() const
{
    return {200, isEmptyBar() ? 0 : 14};
}

// At t = 0.25 the old bar is drawn at opacity 0.75 and the new one over it at 0.25. Once settled,
// _previous is no longer drawn, though it keeps its list.
void RwStackedWeightBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double t = _fade->value();
    if (t < 1)
        paintRwBar(painter, rect(), _previous, 1 - t);
    paintRwBar(painter, rect(), _dimensions, t);
}

RwDimensionRow::RwDimensionRow(const ReferenceWeightDimension &dimension, QWidget *parent)
    : QWidget(parent), _colour(withAlpha(QColor::fromRgba(referenceDimensionColor(dimension.key)), 0.85))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(22, 0, 0, 0); // the square and its gap are painted
    row->setSpacing(0);
    auto *column = flushColumn(nullptr, 4);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new KitText(dimension.label, {.font = kitFont(13.5, 600), .lineHeight = 1.3}, this), 1);
    // Aligned to the top, the percentage stays beside the first line when a long label wraps.
    head->addWidget(new KitText(QString::number(dimension.percent) + QLatin1Char('%'),
                                {.font = kitFont(13, 700), .colour = &AppColors::textSecondary, .wrap = false}, this),
                    0, Qt::AlignTop);
    column->addLayout(head);
    // A note of nothing but white space gets no widget, so _note stays null and showsNote()
    // returns false.
    const QString note = dimension.note.trimmed();
    if (!note.isEmpty()) {
        _note = new KitText(note, {.font = kitFont(12), .colour = &AppColors::textSecondary, .lineHeight = 1.4}, this);
        column->addWidget(_note);
    }
    row->addLayout(column, 1);
}

void RwDimensionRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_colour);
    // The 12-pixel square plus a gap of 10 makes the left margin of 22 set in the constructor;
    // change them together.
    painter.drawRoundedRect(QRectF(0, 3, 12, 12), 3, 3);
}

RwError::RwError(const QString &message, std::function<void()> onRetry, QWidget *parent) : QWidget(parent)
{
    auto *column = paddedColumn(this, QMargins(24, 24, 24, 24), 12);
    // Equal stretches before and after the content keep it centred vertically.
    column->addStretch(1);
    column->addWidget(new KitText(message, {.font = kitFont(13.5), .colour = &AppColors::textSecondary,
                                            .alignment = Qt::AlignHCenter | Qt::AlignTop}, this));
    // A local class cannot use the enclosing function's parameters, so the callback is handed in
    // through its constructor.
    class RetryText final : public TapSurface {
    public:
        RetryText(std::function<void()> tap, QWidget *parent) : TapSurface(std::move(tap), parent)
        {
            auto *layout = flushRow(this);
            layout->addWidget(new KitText(QStringLiteral("Try again"),
                                          {.font = kitFont(14, 700), .colour = &AppColors::primary, .wrap = false}, this));
        }
    };
    column->addWidget(new RetryText(std::move(onRetry), this), 0, Qt::AlignHCenter);
    column->addStretch(1);
}

RwTabEmpty::RwTabEmpty(const QString &message, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    _text = new KitText(message, {.font = kitFont(13), .colour = &AppColors::textMuted, .lineHeight = 1.4,
                                  .alignment = Qt::AlignHCenter | Qt::AlignTop}, this);
    column->addStretch(1);
    column->addWidget(_text);
    column->addStretch(1);
}

// Read back from the text widget, which is the one place the message is kept.
QString RwTabEmpty::message() const
{
    return _text->text();
}

QString rwTranslationNoteText(const QString &requested, const QString &shown)
{
    return requested.toUpper() + QStringLiteral(" isn't available for word-level analysis — shown in ") + shown.toUpper()
        + QLatin1Char('.');
}

RwAnalysisTranslationNote::RwAnalysisTranslationNote(const QString &requested, const QString &shown, QWidget *parent)
    : QWidget(parent)
{
    auto *row = paddedRow(this, QMargins(10, 7, 10, 7), 6);
    row->addWidget(new KitIcon(QStringLiteral("info_outline"), 14, &AppColors::textMuted, this), 0, Qt::AlignTop);
    row->addWidget(new KitText(rwTranslationNoteText(requested, shown),
                               {.font = kitFont(12), .colour = &AppColors::textSecondary, .lineHeight = 1.35}, this),
                   1);
}

void RwAnalysisTranslationNote::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(AppColors::textMuted(), 0.1));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

// The added 4 softens the difference between short and long labels: lengths 3 and 8 become shares
// 7 and 12, so the short tab gets 7/19 of the track rather than 3/11.
QList<int> rwSegmentShares(const QStringList &labels)
{
    QList<int> shares;
    for (const QString &label : labels)
        shares.append(int(label.size()) + 4);
    return shares;
}

RwSegmentedTabBar::RwSegmentedTabBar(QStringList labels, int selected, std::function<void(int)> onSelect, QWidget *parent)
    : QWidget(parent), _labels(std::move(labels)), _selected(selected), _from(selected), _onSelect(std::move(onSelect)),
      _fill(new AnimationController(160ms, this))
{
    _fill->setValue(1);
    connect(_fill, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The outer 3s match the inset that segmentRect takes off the bar, which leaves the segments
    // 32 pixels high.
    setFixedHeight(3 + 8 + 16 + 8 + 3);
    setCursor(Qt::PointingHandCursor);
}

// Does not call _onSelect, so a caller may use it from that callback without a loop. There is no
// update() here: the repaints come from the valueChanged connection. An index outside the labels
// leaves no tab highlighted once the fade ends.
void RwSegmentedTabBar::setSelected(int selected)
{
    if (selected == _selected)
        return;
    _from = _selected;
    _selected = selected;
    _fill->setValue(0);
    _fill->animateTo(1, motionDuration(160ms), QEasingCurve::OutCubic);
}

// Both painting and hit testing use this box, so they agree on where a tab lies. In a bar 196 wide
// the track is 190; labels of 3 and 8 characters have shares 7 and 12 of 19 and get widths 70 and
// 120. An index without a label yields a null rectangle.
QRectF RwSegmentedTabBar::segmentRect(int index) const
{
    const QList<int> shares = rwSegmentShares(_labels);
    int total = 0;
    for (int share : shares)
        total += share;
    const QRectF track = QRectF(rect()).adjusted(3, 3, -3, -3);
    double x = track.left();
    for (int i = 0; i < shares.size(); ++i) {
        const double w = total > 0 ? track.width() * shares[i] / total : 0;
        if (i == index)
            return {x, track.top(), w, track.height()};
        x += w;
    }
    return {};
}

QSize RwSegmentedTabBar::sizeHint() const
{
    return {320, height()};
}

void RwSegmentedTabBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(withAlpha(AppColors::surfaceLight(), 0.4));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const double t = _fill->value();
    for (int i = 0; i < _labels.size(); ++i) {
        const QRectF box = segmentRect(i);
        // The selected tab is tested first, so it is drawn with t even when _from is the same
        // index, as it is before the first change. At t = 0.25 the new tab's fill has alpha 0.055
        // and the old one's 0.165; the text colours switch at once.
        const double fill = i == _selected ? t : (i == _from ? 1 - t : 0);
        if (fill > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(AppColors::primary(), 0.22 * fill));
            painter.drawRoundedRect(box, 8, 8);
        }
        QFont font = kitFont(12.5, 700);
        const QFontMetricsF metrics(font);
        const double textWidth = metrics.horizontalAdvance(_labels[i]);
        // Shrinks a label that would leave less than 8 pixels free. A text 80 wide in a box of 70
        // has 62 to use: 12.5 * 62 / 80 is 9.7, cut to 9. The floor of 6 also keeps the size
        // positive when the box is narrower than 8.
        if (textWidth > box.width() - 8 && textWidth > 0)
            font.setPixelSize(std::max(6, int(12.5 * (box.width() - 8) / textWidth)));
        painter.setFont(font);
        painter.setPen(i == _selected ? AppColors::text() : AppColors::textMuted());
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, _labels[i]);
    }
}

// Only reports the index; the highlight moves when setSelected is called. A release on the 3-pixel
// rim matches no segment, and one on a shared edge goes to the left tab, which is tested first.
void RwSegmentedTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    for (int i = 0; i < _labels.size(); ++i)
        if (segmentRect(i).contains(event->position())) {
            if (_onSelect)
                _onSelect(i);
            return;
        }
}

} // namespace lectorio
