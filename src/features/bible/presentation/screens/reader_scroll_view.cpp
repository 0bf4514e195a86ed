/*
 * Scrolls a long column of rows while keeping widgets only for those near the viewport. Every
 * change of rows, padding, column rule or width runs the same three steps in order: _measure
 * computes each row's top and height, _updateRange fits the scroll bar to the total, and _place
 * builds, moves or pools the widgets. The scroll bar's value is the single source of the offset,
 * so jumps, animations and user scrolling all arrive through scrollContentsBy. The _programmatic
 * counter marks changes made by the view itself, which lets scrollStarted tell them from the
 * user's.
 */
#include "features/bible/presentation/screens/reader_scroll_view.h"

#include "platform/motion_preference.h"

#include <QEasingCurve>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

// A scroll that has not moved for this long has come to rest.
constexpr int kRestMs = 150;

// The chapter fills the high 32 bits and the verse the low ones: 3:16 gives 3 * 4294967296 + 16 =
// 12884901904. Casting to quint32 first keeps a negative verse from spilling into the chapter's
// half.
quint64 verseRowKey(int chapter, int verse) { return (quint64(quint32(chapter)) << 32) | quint32(verse); }

// The standard ease in and out: a cubic Bézier through (0.42, 0) and (0.58, 1).
QEasingCurve easeInOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace

ReaderScrollView::ReaderScrollView(QWidget *parent)
    : QAbstractScrollArea(parent), _content(new QWidget(viewport())), _reveal(new QVariantAnimation(this)),
      _restTimer(new QTimer(this))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows take the viewport's whole width, so a scroll bar never narrows it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(40);
    viewport()->setAutoFillBackground(false);
    _content->setAttribute(Qt::WA_NoSystemBackground);
    _reveal->setDuration(kRevealDurationMs);
    _reveal->setEasingCurve(easeInOut());
    // Each tick moves the bar with the counter raised, so that the scrolling it causes is not
    // taken for the user's.
    connect(_reveal, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        ++_programmatic;
        verticalScrollBar()->setValue(int(std::lround(value.toDouble())));
        --_programmatic;
    });
    _restTimer->setSingleShot(true);
    _restTimer->setInterval(kRestMs);
    // A pause in movement is no end while a reveal still runs or the slider is held; the timer
    // starts again until both are over, and only then is scrollEnded sent.
    connect(_restTimer, &QTimer::timeout, this, [this] {
        if (_reveal->state() == QAbstractAnimation::Running || verticalScrollBar()->isSliderDown()) {
            _restTimer->start();
            return;
        }
        _moving = false;
        Q_EMIT scrollEnded();
    });
}

ReaderScrollView::~ReaderScrollView() = default;

// Replaces all rows and releases the widgets in use. The release must come before _rows is
// overwritten, because the old row's kind picks the pool and its bind tells whether the widget can
// be filled again. Widgets that cannot be bound anew are deleted.
void ReaderScrollView::setRows(QList<ReaderRow> rows)
{
    // The old rows' widgets wait in their pools for the new rows.
    for (auto it = _built.cbegin(); it != _built.cend(); ++it) {
        if (!it.value())
            continue;
        it.value()->hide();
        if (it.key() < _rows.size() && _rows.at(it.key()).bind)
            _pool[_rows.at(it.key()).kind].append(it.value());
        else
            it.value()->deleteLater();
    }
    _built.clear();
    _rows = std::move(rows);
    _verseRows.clear();
    for (int i = 0; i < _rows.size(); ++i)
        if (const auto &verse = _rows.at(i).verse)
            _verseRows.insert(verseRowKey(verse->first, verse->second), i);
    // An impossible width forces the next _measure to run; with the same width and the same number
    // of rows it would otherwise return early and keep the old heights.
    _measuredWidth = -1.0;
    _measure();
    _updateRange();
    _place();
}

// Takes new content for the same layout of rows without giving up the widgets on screen. This
// holds only if the count and each kind match in order; otherwise it falls back to setRows. The
// widgets in use are then bound to their new rows in place, and everything is measured again since
// heights may have changed.
void ReaderScrollView::refreshRows(QList<ReaderRow> rows)
{
    const bool sameRows = rows.size() == _rows.size()
                          && std::equal(rows.cbegin(), rows.cend(), _rows.cbegin(),
                                        [](const ReaderRow &a, const ReaderRow &b) { return a.kind == b.kind; });
    if (!sameRows) {
        setRows(std::move(rows));
        return;
    }
    _rows = std::move(rows);
    for (auto it = _built.cbegin(); it != _built.cend(); ++it)
        if (it.value() && _rows.at(it.key()).bind)
            _rows.at(it.key()).bind(it.value());
    _measuredWidth = -1.0;
    _measure();
    _updateRange();
    _place();
}

void ReaderScrollView::setPadding(const QMarginsF &padding)
{
    if (padding == _padding)
        return;
    _padding = padding;
    _measuredWidth = -1.0;
    _measure();
    _updateRange();
    _place();
}

void ReaderScrollView::setColumnRule(std::function<double(double)> rule)
{
    _columnRule = std::move(rule);
    _measuredWidth = -1.0;
    _measure();
    _updateRange();
    _place();
}

double ReaderScrollView::rowTop(int row) const { return row >= 0 && row < _tops.size() ? _tops.at(row) : 0.0; }

double ReaderScrollView::rowHeight(int row) const
{
    return row >= 0 && row < _heights.size() ? _heights.at(row) : 0.0;
}

std::optional<int> ReaderScrollView::rowOfVerse(int chapter, int verse) const
{
    const auto found = _verseRows.constFind(verseRowKey(chapter, verse));
    if (found == _verseRows.constEnd())
        return std::nullopt;
    return *found;
}

QWidget *ReaderScrollView::rowWidget(int row) const { return _built.value(row).data(); }

// Finds the verse being read at the viewport's top, looking only at rows whose bottom lies below
// it. A row that is one verse answers at once; a row holding several is searched by its anchors. A
// row without an anchor in this chapter passes the search on to the next.
std::optional<int> ReaderScrollView::topVisibleVerse(int chapter) const
{
    const double top = offset();
    for (int i = 0; i < _rows.size() && i < _tops.size(); ++i) {
        const ReaderRow &row = _rows.at(i);
        if (row.verse && row.verse->first == chapter && _tops.at(i) + _heights.at(i) > top)
            return row.verse->second;
        if (!row.verseTops || _tops.at(i) + _heights.at(i) <= top)
            continue;
        // The last anchor at or above the viewport's top holds the verse read there.
        std::optional<int> reading;
        for (const ReaderVerseTop &spot : row.verseTops(_column)) {
            if (spot.chapter != chapter)
                continue;
            // Anchors are expected from top to bottom. For a row at 100 with anchors at 0, 40 and
            // 90 and an offset of 150, the second wins: 140 is at or above the top, 190 is not. If
            // all lie below the top, the first one is kept.
            if (!reading || _tops.at(i) + spot.top <= top)
                reading = spot.verse;
        }
        if (reading)
            return reading;
    }
    return std::nullopt;
}

std::optional<double> ReaderScrollView::verseTop(int chapter, int verse) const
{
    const quint64 key = verseRowKey(chapter, verse);
    // The exact anchor inside a row comes first; the top of the whole row is the answer only for
    // verses without an anchor.
    if (const auto spot = _verseTops.constFind(key); spot != _verseTops.constEnd())
        return *spot;
    if (const auto row = _verseRows.constFind(key); row != _verseRows.constEnd())
        return rowTop(*row);
    return std::nullopt;
}

double ReaderScrollView::revealOffsetOfVerse(int chapter, int verse) const
{
    // The verse lands 30% down the viewport, leaving some text above it: a top of 1000 in a
    // viewport of 600 gives 1000 - 180 = 820. An unknown verse counts as 0 and clamps to the
    // start.
    const double target = verseTop(chapter, verse).value_or(0.0) - 0.3 * viewportHeight();
    return std::clamp(target, 0.0, maxOffset());
}

double ReaderScrollView::offset() const { return verticalScrollBar()->value(); }

double ReaderScrollView::maxOffset() const { return verticalScrollBar()->maximum(); }

double ReaderScrollView::viewportHeight() const { return viewport()->height(); }

void ReaderScrollView::jumpTo(double target)
{
    // A running reveal has to stop first, or its next tick would pull the view away from the
    // target.
    _reveal->stop();
    ++_programmatic;
    verticalScrollBar()->setValue(int(std::lround(std::clamp(target, 0.0, maxOffset()))));
    --_programmatic;
}

double ReaderScrollView::revealOffsetOf(int row) const
{
    const double target = rowTop(row) - 0.3 * viewportHeight();
    return std::clamp(target, 0.0, maxOffset());
}

void ReaderScrollView::animateTo(double target)
{
    // Clamping comes before the comparison, so a target past the end does not start an animation
    // when the view already rests there. Moves under half a pixel, and all moves with animations
    // disabled, become jumps.
    target = std::clamp(target, 0.0, maxOffset());
    if (MotionPreference::instance().animationsDisabled() || std::abs(target - offset()) < 0.5) {
        jumpTo(target);
        return;
    }
    _reveal->stop();
    // Duration and curve are set on each run because the other overload may have left its own on
    // the shared animation.
    _reveal->setDuration(kRevealDurationMs);
    _reveal->setEasingCurve(easeInOut());
    _reveal->setStartValue(offset());
    _reveal->setEndValue(target);
    _reveal->start();
}

void ReaderScrollView::animateTo(double target, int durationMs, const QEasingCurve &curve)
{
    target = std::clamp(target, 0.0, maxOffset());
    if (MotionPreference::instance().animationsDisabled() || std::abs(target - offset()) < 0.5) {
        jumpTo(target);
        return;
    }
    _reveal->stop();
    _reveal->setDuration(durationMs);
    _reveal->setEasingCurve(curve);
    _reveal->setStartValue(offset());
    _reveal->setEndValue(target);
    _reveal->start();
}

bool ReaderScrollView::isAnimating() const { return _reveal->state() == QAbstractAnimation::Running; }

void ReaderScrollView::resizeEvent(QResizeEvent *event) { QAbstractScrollArea::resizeEvent(event); }

// Qt calls this whenever the bar's value changes. The deltas are ignored, since _place works from
// the absolute offset, and the rows are in place before offsetChanged reaches its listeners.
void ReaderScrollView::scrollContentsBy(int, int)
{
    _place();
    _noteMovement();
    Q_EMIT offsetChanged(offset());
}

bool ReaderScrollView::viewportEvent(QEvent *event)
{
    // The rows paint themselves; the viewport has nothing of its own.
    if (event->type() == QEvent::Paint)
        return true;
    // Only a new width makes _measure do its work; a new height still changes the scroll range and
    // the window of rows to build.
    if (event->type() == QEvent::Resize) {
        _measure();
        _updateRange();
        _place();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void ReaderScrollView::_measure()
{
    const double width = viewport()->width();
    if (width == _measuredWidth && _heights.size() == _rows.size())
        return;
    // The lists keep one entry per row even now, so that looking up a row by index stays valid.
    // The negative width makes _place return until a real one arrives.
    if (width <= 0) {
        // Nothing is measured before the view has a width.
        _measuredWidth = -1.0;
        _tops.fill(0.0, _rows.size());
        _heights.fill(0.0, _rows.size());
        _contentHeight = 0.0;
        _verseTops.clear();
        return;
    }
    _measuredWidth = width;
    const double available = std::max(0.0, width - _padding.left() - _padding.right());
    // The rule can narrow the column but not widen it. With a width of 1000, 20 of padding on each
    // side and a rule answering 700, the available 960 shrink to 700 and the column starts at 20 +
    // 130 = 150.
    _column = _columnRule ? std::min(available, _columnRule(available)) : available;
    _columnLeft = _padding.left() + (available - _column) / 2.0;
    _tops.resize(_rows.size());
    _heights.resize(_rows.size());
    double top = _padding.top();
    _verseTops.clear();
    for (int i = 0; i < _rows.size(); ++i) {
        const ReaderRow &row = _rows.at(i);
        // Rounding up to whole pixels keeps the last line from being cut when _place turns the
        // height into an int.
        const double height = row.measure ? std::ceil(row.measure(_column)) : 0.0;
        _tops[i] = top;
        _heights[i] = height;
        if (row.verseTops)
            for (const ReaderVerseTop &spot : row.verseTops(_column)) {
                const quint64 key = verseRowKey(spot.chapter, spot.verse);
                _verseRows.insert(key, i);
                _verseTops.insert(key, top + spot.top);
            }
        top += height;
    }
    _contentHeight = top + _padding.bottom();
    // Rows keep their widgets; they are placed again at the new sizes.
}

void ReaderScrollView::_updateRange()
{
    const int viewportH = viewport()->height();
    QScrollBar *bar = verticalScrollBar();
    // A smaller range can clamp the bar's value and so scroll the view; the counter keeps that
    // from being reported as the user's movement.
    ++_programmatic;
    bar->setPageStep(std::max(1, viewportH));
    bar->setRange(0, std::max(0, int(std::ceil(_contentHeight)) - viewportH));
    --_programmatic;
}

// Brings the built widgets in line with the offset. The window reaches one viewport above and
// below the visible part: at offset 1000 with a height of 600 it runs from 400 to 2200. Leaving
// rows are released first, so that rows coming in can take their widgets from the pool within the
// same pass.
void ReaderScrollView::_place()
{
    const double viewportH = viewport()->height();
    if (_measuredWidth < 0 || viewportH <= 0)
        return;
    const double top = offset();
    // Scrolling moves this one parent widget; the rows keep their geometry in content coordinates
    // and need no move of their own.
    _content->setGeometry(0, -int(top), viewport()->width(), std::max(1, int(std::ceil(_contentHeight))));
    const double from = top - viewportH;
    const double to = top + 2.0 * viewportH;
    // Out of the window: back to the pool.
    for (auto it = _built.begin(); it != _built.end();) {
        const int row = it.key();
        const bool inside = row < _rows.size() && _tops.at(row) + _heights.at(row) >= from && _tops.at(row) <= to;
        if (inside) {
            ++it;
            continue;
        }
        if (QWidget *widget = it.value()) {
            widget->hide();
            if (row < _rows.size() && _rows.at(row).bind)
                _pool[_rows.at(row).kind].append(widget);
            else
                widget->deleteLater();
        }
        it = _built.erase(it);
    }
    const auto first = std::upper_bound(_tops.cbegin(), _tops.cend(), from);
    // One step back reaches the row that starts above the window but may extend into it: with tops
    // 0, 300 and 700 and a window from 400, the search finds index 2 and the loop starts at 1.
    int row = std::max(0, int(first - _tops.cbegin()) - 1);
    for (; row < _rows.size() && _tops.at(row) <= to; ++row) {
        if (_tops.at(row) + _heights.at(row) < from)
            continue;
        QPointer<QWidget> widget = _built.value(row);
        const ReaderRow &spec = _rows.at(row);
        if (!widget) {
            QList<QPointer<QWidget>> &pool = _pool[spec.kind];
            // A pooled widget destroyed in the meantime reads as null here and is skipped; create
            // runs only when the pool has nothing left.
            while (!pool.isEmpty() && !widget)
                widget = pool.takeLast();
            if (!widget && spec.create)
                widget = spec.create(_content);
            if (!widget)
                continue;
            if (spec.bind)
                spec.bind(widget);
            _built.insert(row, widget);
        }
        const QRect geometry(int(std::lround(_columnLeft)), int(std::lround(_tops.at(row))), int(std::floor(_column)),
                             int(_heights.at(row)));
        // Unchanged geometry is not set again, since this runs on every scroll step.
        if (widget->geometry() != geometry)
            widget->setGeometry(geometry);
        if (!widget->isVisible())
            widget->show();
    }
}

void ReaderScrollView::_noteMovement()
{
    if (!_moving) {
        _moving = true;
        // Sent once per movement, with true only when neither a change by the view nor a running
        // reveal caused it.
        Q_EMIT scrollStarted(_programmatic == 0 && !isAnimating());
    }
    _restTimer->start();
}

} // namespace lectorio
