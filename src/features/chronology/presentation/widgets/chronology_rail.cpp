/*
 * Turns pointer positions on the strip into a selected rail fraction and paints the strip, cursor
 * and meta row from that state. Each move goes through updateFrom(), which selects a point,
 * restarts the dwell timer and shows the floating card; when the timer fires, the point is held
 * and the zoom runs from 0 to 1. From then on both the pointer mapping and the drawing go through
 * the hold window at the current zoom. release() and cancel() both end in _reset(), and only
 * release() reports the chosen fraction.
 */
#include "features/chronology/presentation/widgets/chronology_rail.h"

#include "services/chronology/chronology_index.h"
#include "features/chronology/application/chronology_rail_window.h"
#include "features/chronology/presentation/widgets/chronology_peek.h"
#include "features/chronology/presentation/widgets/chronology_text_fonts.h"
#include "features/chronology/presentation/widgets/meanwhile_button.h"
#include "platform/motion_preference.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kRailZoomDuration{260};
constexpr double kRailTickTop = 0.35;
constexpr int kRailMetaPadding = 12;

// Era ids count from 1, so with six eras id 3 blends at 2 / 5 = 0.4. A single era takes the first
// colour, which also avoids dividing by zero, and the clamp covers ids beyond the count. A segment
// without an era gets a faint primary tint.
QColor railBandColour(const ChronologyRailScale::Segment &segment, qsizetype eraCount)
{
    if (!segment.era)
        return withAlpha(AppColors::primary(), 0.22);
    const double t = eraCount > 1 ? double(segment.era->id - 1) / double(eraCount - 1) : 0.0;
    return lerpColor(AppColors::textMuted(), AppColors::borderLight(), std::clamp(t, 0.0, 1.0));
}

} // namespace

ChronologyRail::ChronologyRail(const ChronologyIndex &index, Actions actions, QWidget *parent)
    : QWidget(parent), _index(index), _actions(std::move(actions)), _dwell(new QTimer(this)),
      _zoom(new AnimationController(kRailZoomDuration, this)), _meanwhile(new MeanwhileButton(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without eras the rail takes no height at all; sizeHint() and paintEvent() follow the same
    // rule.
    setFixedHeight(_index.eras().isEmpty() ? 0 : kHeight);
    _dwell->setSingleShot(true);
    _dwell->setInterval(kDwellMs);
    connect(_dwell, &QTimer::timeout, this, &ChronologyRail::dwellElapsed);
    connect(_meanwhile, &QAbstractButton::clicked, this, [this] {
        if (_actions.onMeanwhile)
            _actions.onMeanwhile();
    });
    _placeMeanwhile();
    // Each zoom step moves the drawn window, so the card has to follow. It is only moved here if
    // it already exists, never created.
    connect(_zoom, &AnimationController::valueChanged, this, [this] {
        update();
        if (_peek)
            _showPeek();
    });
}

// The card is a child of the overlay host, not of the rail, so it would outlive the rail if it
// weren't deleted here.
ChronologyRail::~ChronologyRail() { _removePeek(); }

ChronologyPeek *ChronologyRail::peek() const { return _peek.data(); }

void ChronologyRail::_showPeek()
{
    if (!_selected || width() <= 0)
        return;
    QWidget *host = overlayHostOf(this);
    if (!host)
        return;
    // The pointer is a QPointer: if the host is destroyed and takes the card with it, this reads
    // null and a new card is made.
    if (!_peek)
        _peek = new ChronologyPeek(_index, host);
    // The top layer lies beside the page, not around it: map through the window they share.
    const QPoint topLeft = host->mapFrom(window(), mapTo(window(), QPoint(0, 0)));
    // A zoomed strip draws the held window across its width: the card stands under the pointer.
    const double drawn = _holdWindow().drawnFractionFor(_selected, _zoom->value()).value_or(*_selected);
    // The true fraction decides what the card says, the drawn one only where it stands.
    _peek->place(*_selected, drawn, QRect(topLeft, QSize(width(), kStripHeight)));
}

void ChronologyRail::_removePeek()
{
    delete _peek.data();
    _peek = nullptr;
}

QSize ChronologyRail::sizeHint() const { return {320, _index.eras().isEmpty() ? 0 : kHeight}; }

// A scrub in progress goes on: the selection is left alone and keeps deciding the cursor and the
// date until it is reset.
void ChronologyRail::setPericope(std::optional<Pericope> pericope)
{
    _pericope = std::move(pericope);
    _placeMeanwhile();
    update();
}

void ChronologyRail::_placeMeanwhile()
{
    _meanwhile->setVisible(showsMeanwhile());
    // The last pixel belongs to the bottom border, which leaves 51 - 22 - 1 = 28 px. A button 20
    // px high then stands at 22 + 4 = 26.
    const int metaHeight = kHeight - kStripHeight - 1;
    _meanwhile->move(width() - kRailMetaPadding - _meanwhile->width(),
                     kStripHeight + (metaHeight - _meanwhile->height()) / 2);
}

void ChronologyRail::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _placeMeanwhile();
}

// Positions beyond the strip are clamped, so a drag past either end selects the edge of what is
// drawn. On a 400 px strip, x = 100 gives 0.25 of the width, which the hold window then maps to a
// rail fraction. The selection must be set before _showPeek(), which does nothing without one.
void ChronologyRail::updateFrom(double x)
{
    if (width() <= 0)
        return;
    _dragX = std::clamp(x / width(), 0.0, 1.0);
    _selected = _holdWindow().railFractionFrom(_dragX, _zoom->value());
    _armDwell();
    _showPeek();
    _placeMeanwhile();
    update();
    Q_EMIT selectionChanged();
}

// Starting a running QTimer restarts it, so every move puts the dwell off by the full interval.
// Once a point is held, no new dwell begins until _reset() clears it.
void ChronologyRail::_armDwell()
{
    if (_held)
        return;
    _dwell->start();
}

bool ChronologyRail::dwellArmed() const { return _dwell->isActive(); }

void ChronologyRail::dwellElapsed()
{
    _dwell->stop();
    if (!_selected)
        return;
    // Set before the zoom starts, because each zoom step redraws through the window built around
    // this point.
    _held = _selected.value_or(_dragX);
    _zoom->setValue(0);
    const std::chrono::milliseconds duration = motionDuration(kRailZoomDuration);
    // When the motion duration comes back as zero, the zoom jumps to its end without animating.
    if (duration.count() > 0)
        _zoom->animateTo(1, duration);
    else
        _zoom->setValue(1);
    _showPeek();
    update();
    Q_EMIT selectionChanged();
}

// The selection is copied first because _reset() clears it. The callback runs last, so it finds
// the rail at rest with its card gone. Without a selection nothing is reported.
void ChronologyRail::release()
{
    const std::optional<double> chosen = _selected;
    _reset();
    if (chosen && _actions.onSeek)
        _actions.onSeek(*chosen);
}

void ChronologyRail::cancel() { _reset(); }

void ChronologyRail::_reset()
{
    _dwell->stop();
    // Goes before the zoom is set back: the selection still exists at that point, and a zoom
    // change with the card present would place it again.
    _removePeek();
    _zoom->setValue(0);
    _selected.reset();
    _held.reset();
    _placeMeanwhile();
    update();
    Q_EMIT selectionChanged();
}

double ChronologyRail::zoom() const { return _zoom->value(); }

std::optional<RailWindow> ChronologyRail::drawnWindow() const { return _holdWindow().windowAt(_zoom->value()); }

// A selection takes precedence over the current pericope's own place. The cursor is 2 px wide and
// centred on its point: on a 400 px strip, 0.5 gives 199, and 1 gives 399, held at 398 so that it
// stays inside.
std::optional<double> ChronologyRail::cursorX() const
{
    const std::optional<double> natural = _pericope ? _index.railFractionFor(*_pericope) : std::nullopt;
    const std::optional<double> fraction =
        _holdWindow().drawnFractionFor(_selected ? _selected : natural, _zoom->value());
    if (!fraction)
        return std::nullopt;
    // A strip under 2 px keeps the cursor at its left edge.
    return std::clamp(*fraction * width() - 1.0, 0.0, std::max(0.0, width() - 2.0));
}

bool ChronologyRail::cursorDashed() const { return !_scrubbing() && _pericope && !_pericope->hasPlace(); }

QString ChronologyRail::dateText() const
{
    // While held, the passage the release opens, as the peek names it.
    const std::optional<Pericope> shown = _selected ? _index.pericopeAtRailFraction(*_selected) : _pericope;
    return shown ? shown->dateLabel() : QStringLiteral("—");
}

// The last text also serves a pericope whose era id the index doesn't know.
QString ChronologyRail::metaText() const
{
    if (_scrubbing())
        return QStringLiteral("Release to open");
    if (_pericope)
        if (const std::optional<BibleEra> era = _index.eraById(_pericope->era))
            return era->name;
    return QStringLiteral("Not dated yet");
}

bool ChronologyRail::showsMeanwhile() const { return !_scrubbing() && _pericope && _actions.onMeanwhile; }

// Ticks appear only once the zoom has reached 0.6. The positions are fractions that _paintStrip()
// multiplies by the strip's width.
QList<double> ChronologyRail::ticks() const
{
    const std::optional<RailWindow> window = drawnWindow();
    if (!window || _zoom->value() < 0.6)
        return {};
    QList<double> positions;
    for (const ChronologyRailWindow::Entry &entry :
         ChronologyRailWindow::pericopesInRailRange(_index, window->start, window->end))
        positions.append(entry.at);
    return positions;
}

QRect ChronologyRail::meanwhileRect() const { return showsMeanwhile() ? _meanwhile->geometry() : QRect(); }

void ChronologyRail::paintEvent(QPaintEvent *)
{
    if (_index.eras().isEmpty())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::surface());
    _paintStrip(painter);
    _paintMeta(painter);
    painter.fillRect(QRectF(0, height() - 1, width(), 1), AppColors::border());
}

void ChronologyRail::_paintStrip(QPainter &painter) const
{
    const double stripWidth = width();
    const std::optional<RailWindow> window = drawnWindow();
    const RailWindow shown = window.value_or(RailWindow{});
    const qsizetype eraCount = _index.eras().size();
    for (const ChronologyRailScale::Segment &segment : ChronologyRailWindow::eraSegmentsIn(_index, shown.start, shown.end)) {
        const double left = segment.start * stripWidth;
        const double span = std::clamp((segment.end - segment.start) * stripWidth, 0.0, stripWidth);
        painter.fillRect(QRectF(left, 0, span, kStripHeight), railBandColour(segment, eraCount));
        // The last pixel of each band is painted in the background colour to part it from the
        // next.
        painter.fillRect(QRectF(left + span - 1, 0, 1, kStripHeight), AppColors::background());
    }
    const QColor tickColour = withAlpha(AppColors::text(), 0.35);
    for (const double tick : ticks()) {
        const double x = std::clamp(tick * stripWidth - 0.5, 0.0, std::max(0.0, stripWidth - 1));
        painter.fillRect(QRectF(x, kRailTickTop * kStripHeight, 1, kStripHeight * (1 - kRailTickTop)), tickColour);
    }
    if (const std::optional<double> x = cursorX()) {
        painter.fillRect(QRectF(*x, 0, 2, kStripHeight), AppColors::primary());
    } else if (cursorDashed()) {
        // Dashes of 3 px every 5 px at the left edge, used only when cursorX() has no position. In
        // the 22 px strip the last one starts at 20 and is cut to 2.
        for (int y = 0; y < kStripHeight; y += 5)
            painter.fillRect(QRectF(0, y, 2, std::min(3, kStripHeight - y)), AppColors::primary());
    }
}

void ChronologyRail::_paintMeta(QPainter &painter) const
{
    const QRectF row(kRailMetaPadding, kStripHeight, width() - 2 * kRailMetaPadding, kHeight - kStripHeight - 1);
    const QFont dateFont = chronologyFont(13, QFont::Bold);
    painter.setFont(dateFont);
    painter.setPen(AppColors::primary());
    const QString date = dateText();
    const double dateWidth = std::min(row.width(), QFontMetricsF(dateFont).horizontalAdvance(date));
    painter.drawText(QRectF(row.left(), row.top(), dateWidth, row.height()), Qt::AlignVCenter | Qt::AlignLeft, date);

    const QRect pill = meanwhileRect();
    // The date takes its width first and the meta text is elided into what is left. In a 400 px
    // rail an 80 px date puts the meta text at 12 + 80 + 10 = 102, with 286 px up to the right
    // padding, or less when the pill is shown.
    const double metaLeft = row.left() + dateWidth + 10;
    const double metaRight = pill.isNull() ? row.right() : pill.left() - 8;
    const QFont metaFont = chronologyFont(13, QFont::Normal);
    painter.setFont(metaFont);
    painter.setPen(AppColors::textMuted());
    const QString meta = QFontMetricsF(metaFont).elidedText(metaText(), Qt::ElideRight, std::max(0.0, metaRight - metaLeft));
    painter.drawText(QRectF(metaLeft, row.top(), std::max(0.0, metaRight - metaLeft), row.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, meta);
}

void ChronologyRail::mousePressEvent(QMouseEvent *event)
{
    const QPointF point = event->position();
    // Remembers where the gesture began: a drag that starts on the strip keeps scrubbing after it
    // leaves it, while one that starts on the meta row never scrubs.
    _pressOnStrip = point.y() < kStripHeight;
    if (_pressOnStrip)
        updateFrom(point.x());
    event->accept();
}

void ChronologyRail::mouseMoveEvent(QMouseEvent *event)
{
    if (_pressOnStrip)
        updateFrom(event->position().x());
    event->accept();
}

void ChronologyRail::mouseReleaseEvent(QMouseEvent *event)
{
    if (_pressOnStrip) {
        _pressOnStrip = false;
        release();
    }
    event->accept();
}

} // namespace lectorio
