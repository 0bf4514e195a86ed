/*
 * Computes each row's height and top as numbers and gives widgets only to the rows near the
 * viewport. New content, padding or width passes through _measure, _layoutTops, _updateRange and
 * _place in that order, each step reading what the one before it left. The offset is the vertical
 * scroll bar's value, so the user's scrolling, jumps and the reveal animation all arrive in
 * scrollContentsBy. ProgrammaticScroll guards mark the view's own moves, which is how
 * _noteMovement tells them from the user's.
 */
#include "shared/widgets/layout/reader_scroll_view.h"

#include "platform/motion_preference.h"
#include "shared/widgets/shell/programmatic_scroll.h"

#include <QEasingCurve>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <utility>

namespace lectorio {
namespace {

// A scroll that has not moved for this long has come to rest.
constexpr int kRestMs = 150;

// Chapter in the high 32 bits, verse in the low: chapter 2, verse 5 gives 2 * 4294967296 + 5 =
// 8589934597. The quint32 casts keep a negative verse from spreading its sign bits into the
// chapter's half.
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
    connect(_reveal, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const ProgrammaticScroll ours(verticalScrollBar());
        verticalScrollBar()->setValue(int(std::lround(value.toDouble())));
    });
    _restTimer->setSingleShot(true);
    _restTimer->setInterval(kRestMs);
    connect(_restTimer, &QTimer::timeout, this, [this] {
        // A held slider or a running reveal can stand still this long without being over, so the
        // wait starts again.
        if (_reveal->state() == QAbstractAnimation::Running || verticalScrollBar()->isSliderDown()) {
            _restTimer->start();
            return;
        }
        // Cleared before the signal, so a slot that scrolls again begins a new scroll.
        _moving = false;
        _movingByUser = false;
        Q_EMIT scrollEnded();
    });
}

ReaderScrollView::~ReaderScrollView() = default;

// _recycle reads each widget's kind from the old rows, so it runs before they are replaced. The
// measured width of -1 forces _measure through the new rows even when width and count are
// unchanged.
void ReaderScrollView::setRows(QList<ReaderRow> rows, int above)
{
    // The old rows' widgets wait in their pools for the new rows.
    for (auto it = _built.cbegin(); it != _built.cend(); ++it)
        _recycle(it.key(), it.value());
    _built.clear();
    _rows = std::move(rows);
    _above = std::clamp(above, 0, int(_rows.size()));
    _measuredWidth = -1.0;
    _measure();
    _updateRange();
    _place();
}

// _above grows with the indexes, so _layoutTops gives the old rows the tops they had: three rows
// 300 high in total take the content's top from 0 to -300 while the bar's value stays. Before the
// view has a width, new heights are 0 until _measure runs.
void ReaderScrollView::prependRows(QList<ReaderRow> rows)
{
    const int added = int(rows.size());
    if (added == 0)
        return;
    QHash<int, QPointer<QWidget>> shifted;
    for (auto it = _built.cbegin(); it != _built.cend(); ++it)
        shifted.insert(it.key() + added, it.value());
    _built = std::move(shifted);
    QList<double> heights;
    heights.reserve(added);
    for (const ReaderRow &row : std::as_const(rows))
        heights.append(_measuredWidth >= 0 ? _measureRow(row) : 0.0);
    rows.append(std::move(_rows));
    _rows = std::move(rows);
    heights.append(std::move(_heights));
    _heights = std::move(heights);
    _above += added;
    _layoutTops();
    _updateRange();
    _place();
}

// Starting no earlier than row _above keeps the count of rows above offset 0 right. Built rows
// after the cut shift: with 2 rows at row 4 replaced by 3, row 7 becomes row 8.
void ReaderScrollView::spliceRows(int at, int count, QList<ReaderRow> rows)
{
    at = std::clamp(at, _above, int(_rows.size()));
    count = std::clamp(count, 0, int(_rows.size()) - at);
    const int added = int(rows.size());
    QHash<int, QPointer<QWidget>> kept;
    // Recycling needs the old rows' kinds, so nothing is removed from _rows until this loop is
    // done.
    for (auto it = _built.cbegin(); it != _built.cend(); ++it) {
        if (it.key() < at)
            kept.insert(it.key(), it.value());
        else if (it.key() < at + count)
            _recycle(it.key(), it.value());
        else
            kept.insert(it.key() - count + added, it.value());
    }
    _built = std::move(kept);
    _rows.remove(at, count);
    _heights.remove(at, std::min(count, int(_heights.size()) - at));
    for (int i = 0; i < added; ++i) {
        // Measured before the move below, which may leave the source row without its functions.
        _heights.insert(at + i, _measuredWidth >= 0 ? _measureRow(rows.at(i)) : 0.0);
        _rows.insert(at + i, std::move(rows[i]));
    }
    _layoutTops();
    _updateRange();
    _place();
}

// Reads the kind from _rows, so callers must not have changed the rows yet. A widget whose row has
// no bind could not take on another row's content, so it is deleted later instead of pooled.
void ReaderScrollView::_recycle(int row, QWidget *widget)
{
    if (!widget)
        return;
    widget->hide();
    if (row < _rows.size() && _rows.at(row).bind)
        _pool[_rows.at(row).kind].append(widget);
    else
        widget->deleteLater();
}

// Widgets can stay only where each index keeps its kind; otherwise setRows starts over with the
// same number of rows above.
void ReaderScrollView::refreshRows(QList<ReaderRow> rows)
{
    const bool sameRows = rows.size() == _rows.size()
                          && std::equal(rows.cbegin(), rows.cend(), _rows.cbegin(),
                                        [](const ReaderRow &a, const ReaderRow &b) { return a.kind == b.kind; });
    if (!sameRows) {
        setRows(std::move(rows), _above);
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

// Tops and the verse index stay as they are, so the new rows must show the same verses at the same
// places. A row without a widget is only stored, and bound when _place builds it.
bool ReaderScrollView::rebindRows(QList<ReaderRow> rows)
{
    const bool sameRows = rows.size() == _rows.size()
                          && std::equal(rows.cbegin(), rows.cend(), _rows.cbegin(),
                                        [](const ReaderRow &a, const ReaderRow &b) { return a.kind == b.kind; });
    if (!sameRows)
        return false;
    _rows = std::move(rows);
    for (auto it = _built.cbegin(); it != _built.cend(); ++it)
        if (it.value() && _rows.at(it.key()).bind)
            _rows.at(it.key()).bind(it.value());
    return true;
}

bool ReaderScrollView::rebindRow(int row, ReaderRow replacement)
{
    if (row < 0 || row >= _rows.size() || _rows.at(row).kind != replacement.kind)
        return false;
    _rows[row] = std::move(replacement);
    if (QWidget *widget = _built.value(row).data(); widget && _rows.at(row).bind)
        _rows.at(row).bind(widget);
    return true;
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

// Functions cannot be compared, so each call measures again. An empty rule gives rows the whole
// width between the paddings.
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

// A row that ends exactly at the viewport's top does not count as visible.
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
        // The chapter's first anchor is taken even below the viewport's top; later ones must be at
        // or above it. With the row at 100, anchors at 0, 40 and 90 and an offset of 150, the tops
        // 100, 140 and 190 give the second verse.
        for (const ReaderVerseTop &spot : row.verseTops(_rowWidth())) {
            if (spot.chapter != chapter)
                continue;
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
    // Anchors are looked up first: _verseRows holds these verses too, but would give the top of
    // their whole row.
    if (const auto spot = _verseTops.constFind(key); spot != _verseTops.constEnd())
        return *spot;
    if (const auto row = _verseRows.constFind(key); row != _verseRows.constEnd())
        return rowTop(*row);
    return std::nullopt;
}

// A verse at 1000 in a viewport 600 high gives 1000 - 180 = 820. A verse not in the list counts as
// standing at 0.
double ReaderScrollView::revealOffsetOfVerse(int chapter, int verse) const
{
    const double target = verseTop(chapter, verse).value_or(0.0) - 0.3 * viewportHeight();
    return std::clamp(target, minOffset(), maxOffset());
}

double ReaderScrollView::offset() const { return verticalScrollBar()->value(); }

double ReaderScrollView::minOffset() const { return verticalScrollBar()->minimum(); }

double ReaderScrollView::maxOffset() const { return verticalScrollBar()->maximum(); }

double ReaderScrollView::viewportHeight() const { return viewport()->height(); }

void ReaderScrollView::jumpTo(double target)
{
    // Otherwise the next reflow would pull the view back to the held verse.
    _heldVerse.reset();
    _setOffset(target);
}

void ReaderScrollView::jumpToVerse(int chapter, int verse)
{
    _setOffset(revealOffsetOfVerse(chapter, verse));
    _heldVerse = std::pair{chapter, verse};
}

void ReaderScrollView::revealVerse(int chapter, int verse)
{
    _animateOffset(revealOffsetOfVerse(chapter, verse), kRevealDurationMs, easeInOut());
    _heldVerse = std::pair{chapter, verse};
}

// The reveal stops first, or its next frame would overwrite the new value. The held verse is left
// to the callers.
void ReaderScrollView::_setOffset(double target)
{
    _reveal->stop();
    const ProgrammaticScroll ours(verticalScrollBar());
    verticalScrollBar()->setValue(int(std::lround(std::clamp(target, minOffset(), maxOffset()))));
}

double ReaderScrollView::revealOffsetOf(int row) const
{
    const double target = rowTop(row) - 0.3 * viewportHeight();
    return std::clamp(target, minOffset(), maxOffset());
}

void ReaderScrollView::animateTo(double target) { animateTo(target, kRevealDurationMs, easeInOut()); }

void ReaderScrollView::animateTo(double target, int durationMs, const QEasingCurve &curve)
{
    _heldVerse.reset();
    _animateOffset(target, durationMs, curve);
}

// A move under half a pixel is made at once, through _setOffset, which also ends a running reveal.
// Otherwise the animation starts at the current offset, so a new target in mid-reveal continues
// from there.
void ReaderScrollView::_animateOffset(double target, int durationMs, const QEasingCurve &curve)
{
    target = std::clamp(target, minOffset(), maxOffset());
    if (MotionPreference::instance().animationsDisabled() || std::abs(target - offset()) < 0.5) {
        _setOffset(target);
        return;
    }
    _reveal->stop();
    _reveal->setDuration(durationMs);
    _reveal->setEasingCurve(curve);
    _reveal->setStartValue(offset());
    _reveal->setEndValue(target);
    _reveal->start();
}

// Clears _reflowed even when no verse is held, so one reflow is followed at most once. It must run
// after the range is set, because the target is clamped to that range.
void ReaderScrollView::_followHeldVerse()
{
    if (!std::exchange(_reflowed, false) || !_heldVerse || _measuredWidth < 0 || viewport()->height() <= 0)
        return;
    if (!verseTop(_heldVerse->first, _heldVerse->second)) {
        _heldVerse.reset();
        return;
    }
    const double target = revealOffsetOfVerse(_heldVerse->first, _heldVerse->second);
    // Only the end moves, so the running reveal goes on without starting over.
    if (isAnimating()) {
        _reveal->setEndValue(target);
        return;
    }
    const ProgrammaticScroll ours(verticalScrollBar());
    verticalScrollBar()->setValue(int(std::lround(target)));
}

bool ReaderScrollView::isAnimating() const { return _reveal->state() == QAbstractAnimation::Running; }

void ReaderScrollView::resizeEvent(QResizeEvent *event) { QAbstractScrollArea::resizeEvent(event); }

// _place works from the bar's value, so the deltas are not needed. Widgets are placed before the
// signals go out, so listeners find the rows at the new offset.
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
    // When only the height changed, _measure returns early and just the range and the window of
    // built rows are redone.
    if (event->type() == QEvent::Resize) {
        _measure();
        _updateRange();
        _place();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// Skips the work when width and row count match the last measuring, which is why callers with new
// content first set _measuredWidth to -1.
void ReaderScrollView::_measure()
{
    const double width = viewport()->width();
    if (width == _measuredWidth && _heights.size() == _rows.size())
        return;
    if (width <= 0) {
        // Nothing is measured before the view has a width.
        _measuredWidth = -1.0;
        _heights.fill(0.0, _rows.size());
        _layoutTops();
        return;
    }
    _measuredWidth = width;
    _reflowed = true;
    const double available = std::max(0.0, width - _padding.left() - _padding.right());
    // With a width of 1000, side paddings of 20 and a rule that gives 700, available is 960, the
    // column 700 and its left edge 20 + 130 = 150.
    _column = _columnRule ? std::min(available, _columnRule(available)) : available;
    _columnLeft = _padding.left() + (available - _column) / 2.0;
    _heights.resize(_rows.size());
    for (int i = 0; i < _rows.size(); ++i)
        _heights[i] = _measureRow(_rows.at(i));
    _layoutTops();
    // Rows keep their widgets; they are placed again at the new sizes.
}

double ReaderScrollView::_rowWidth() const { return std::floor(_column); }

double ReaderScrollView::_measureRow(const ReaderRow &row) const
{
    return row.measure ? std::ceil(row.measure(_rowWidth())) : 0.0;
}

// With heights 100, 50 and 80, one row above and a top padding of 20, the content starts at -100
// and the tops are -80, 20 and 70. The binary search in _place needs these tops in ascending
// order, so heights must not be negative.
void ReaderScrollView::_layoutTops()
{
    double above = 0.0;
    for (int i = 0; i < _above && i < _heights.size(); ++i)
        above += _heights.at(i);
    double top = _padding.top() - above;
    _contentTop = -above;
    _tops.resize(_rows.size());
    _verseRows.clear();
    _verseTops.clear();
    for (int i = 0; i < _rows.size(); ++i) {
        const ReaderRow &row = _rows.at(i);
        _tops[i] = top;
        if (row.verse)
            _verseRows.insert(verseRowKey(row.verse->first, row.verse->second), i);
        if (row.verseTops && _measuredWidth >= 0)
            for (const ReaderVerseTop &spot : row.verseTops(_rowWidth())) {
                const quint64 key = verseRowKey(spot.chapter, spot.verse);
                _verseRows.insert(key, i);
                _verseTops.insert(key, top + spot.top);
            }
        top += _heights.value(i);
    }
    _contentHeight = _measuredWidth >= 0 ? top + _padding.bottom() : 0.0;
}

// A new range can itself move the value when the old offset no longer fits; the guard marks that
// as the view's own move. Content shorter than the viewport leaves a single possible offset, the
// least one.
void ReaderScrollView::_updateRange()
{
    const int viewportH = viewport()->height();
    QScrollBar *bar = verticalScrollBar();
    const ProgrammaticScroll ours(bar);
    bar->setPageStep(std::max(1, viewportH));
    const int least = int(std::floor(_contentTop));
    bar->setRange(least, std::max(least, int(std::ceil(_contentHeight)) - viewportH));
    _followHeldVerse();
}

void ReaderScrollView::_place()
{
    const double viewportH = viewport()->height();
    if (_measuredWidth < 0 || viewportH <= 0)
        return;
    const double top = offset();
    // Rows are placed relative to the content's top, so moving this one widget scrolls them
    // together. With that top at -100 and an offset of 20 it stands at -120, and a row at 20 lies
    // 120 inside it, on the viewport's upper edge.
    const QRect content(0, int(std::lround(_contentTop - top)), viewport()->width(),
                        std::max(1, int(std::ceil(_contentHeight - _contentTop))));
    bool moved = _content->geometry() != content;
    if (moved)
        _content->setGeometry(content);
    // At offset 1000 with a viewport 600 high, rows touching 400 to 2200 keep widgets. Leaving
    // rows are released first, so rows entering in the same pass can use their widgets.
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
        _recycle(row, it.value());
        it = _built.erase(it);
    }
    // Finds the first top past the window's start; the row before it may still reach in. With tops
    // 0, 300 and 700 and a start of 400, the walk begins at row 1.
    const auto first = std::upper_bound(_tops.cbegin(), _tops.cend(), from);
    int row = std::max(0, int(first - _tops.cbegin()) - 1);
    for (; row < _rows.size() && _tops.at(row) <= to; ++row) {
        if (_tops.at(row) + _heights.at(row) < from)
            continue;
        QPointer<QWidget> widget = _built.value(row);
        const ReaderRow &spec = _rows.at(row);
        if (!widget) {
            QList<QPointer<QWidget>> &pool = _pool[spec.kind];
            // A pooled widget may have been destroyed meanwhile, so empty pointers are skipped.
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
        const QRect geometry(int(std::lround(_columnLeft)), int(std::lround(_tops.at(row) - _contentTop)),
                             int(_rowWidth()),
                             int(_heights.at(row)));
        if (widget->geometry() != geometry) {
            widget->setGeometry(geometry);
            moved = true;
        }
        if (!widget->isVisible())
            widget->show();
    }
    if (moved)
        Q_EMIT textMoved();
}

// Each movement restarts the rest timer, so scrollEnded waits for a pause. While the reveal runs,
// a movement counts as the view's own.
void ReaderScrollView::_noteMovement()
{
    const bool byUser = !ProgrammaticScroll::isUnderway(verticalScrollBar()) && !isAnimating();
    // A user's scroll right after one of ours, before ours came to rest, is still the user's.
    const bool starts = !_moving || (byUser && !_movingByUser);
    _moving = true;
    _movingByUser = byUser;
    if (byUser)
        _heldVerse.reset();
    if (starts)
        Q_EMIT scrollStarted(byUser);
    _restTimer->start();
}

} // namespace lectorio
