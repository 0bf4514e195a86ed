/*
 * Paints a row of equal segments, one per question, and fades their colours when the progress
 * changes. setProgress stores the colours on screen and restarts the animation, segmentColor gives
 * the colour a segment should end at, and shownColor mixes the two for each paint.
 */
#include "features/review/presentation/widgets/quiz_round_progress.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lectorio {

QuizProgressTints QuizProgressTints::defaults()
{
    return {QColor::fromRgba(0xFF4F9160), QColor::fromRgba(0xFFC07A52), QColor::fromRgba(0xFF949EA4),
            QColor::fromRgba(0xFFD0C7AE)};
}

QuizRoundProgress::QuizRoundProgress(int count, int current, std::optional<QList<bool>> results, QuizProgressTints tints,
                                     QWidget *parent)
    : QWidget(parent), _count(std::max(count, 0)), _current(current), _results(std::move(results)), _tints(tints),
      _change(new AnimationController(std::chrono::milliseconds(kColourChangeMs), this))
{
    setObjectName(QStringLiteral("QuizRoundProgress"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Starting at the end of the fade makes the first paint show the final colours.
    _change->setValue(1);
    connect(_change, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void QuizRoundProgress::setProgress(int count, int current, std::optional<QList<bool>> results)
{
    // Must come before the fields change, as shownColor reads the old count, results and animation
    // value. A change in mid-fade therefore goes on from the mixed colour on screen, and added
    // segments fade in from transparent.
    QList<QColor> from;
    for (int i = 0; i < std::max(count, 0); ++i)
        from.append(i < _count ? shownColor(i) : QColor(Qt::transparent));
    _count = std::max(count, 0);
    _current = current;
    _results = std::move(results);
    _from = std::move(from);
    _change->setValue(0);
    _change->forward();
    update();
}

QColor QuizRoundProgress::segmentColor(int index) const
{
    if (!_results) {
        if (index < _current)
            return AppColors::primary();
        // A round of one has no place to show: its one tinted segment would read as done.
        if (index == _current && _count > 1)
            return withAlpha(AppColors::primary(), kCurrentWithoutResultsOpacity);
        return AppColors::border();
    }
    // Results take precedence over the current place. With results {true, false}, current 2 and a
    // count of 5, segment 0 is right, 1 wrong, 2 current, and 3 and 4 upcoming.
    if (index < _results->size())
        return (*_results)[index] ? _tints.right : _tints.wrong;
    return index == _current ? _tints.current : _tints.upcoming;
}

QColor QuizRoundProgress::shownColor(int index) const
{
    const QColor target = segmentColor(index);
    const double t = _change->value();
    // _from is empty until the first setProgress, so the size test also covers a row that has
    // never changed.
    if (t >= 1 || index >= _from.size() || _from[index] == target)
        return target;
    return lerpColor(_from[index], target, t);
}

QSize QuizRoundProgress::sizeHint() const { return {std::max(_count, 1) * 24, kHeight}; }

// Leaves each segment 2 pixels plus the gaps between them; an empty row needs no width.
QSize QuizRoundProgress::minimumSizeHint() const { return {_count * 2 + std::max(_count - 1, 0) * kGap, kHeight}; }

void QuizRoundProgress::paintEvent(QPaintEvent *)
{
    if (_count <= 0)
        return;
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    // There is one gap fewer than there are segments, so the last one ends at the right edge. The
    // early return for an empty row also keeps this from dividing by zero.
    const double segment = (width() - double(kGap) * (_count - 1)) / _count;
    const double top = (height() - kHeight) / 2.0;
    for (int i = 0; i < _count; ++i) {
        QPainterPath path;
        path.addRoundedRect(QRectF(i * (segment + kGap), top, segment, kHeight), kRadius, kRadius);
        painter.fillPath(path, shownColor(i));
    }
}

} // namespace lectorio
