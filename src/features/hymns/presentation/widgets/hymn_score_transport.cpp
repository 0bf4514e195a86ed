/*
 * Lays out the seek slider, play button, instrument choice, speed button and clock, and keeps them
 * in step with a HymnScoreTransportState. Input leaves through the HymnScoreTransportActions
 * callbacks, and the play, instrument and speed controls change their look when the owner answers
 * with setState. The instrument choice is painted by hand as two segments and animates its own
 * fill when the current label changes.
 */
#include "features/hymns/presentation/widgets/hymn_score_transport.h"

#include "features/hymns/presentation/widgets/hymn_score_control_pill.h"
#include "features/listening/presentation/widgets/reader_rail_transport.h"
#include "features/hymns/presentation/widgets/hymn_score_speed_button.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/controls/scrub_slider.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

// Leaves a margin between the outer pill and the filled segment inside it.
constexpr int kScoreChoiceInset = 3;

QFont scoreChoiceFont(double size) { return kitFont(size, 600); }

} // namespace

HymnScoreInstrumentChoice::HymnScoreInstrumentChoice(std::function<void(QString)> onSelect, QWidget *parent)
    : QWidget(parent), _onSelect(std::move(onSelect)), _fade(new AnimationController(std::chrono::milliseconds(160), this))
{
    setObjectName(QStringLiteral("HymnScoreInstrumentChoice"));
    // Starts at the finished end of the fade, so nothing animates before a choice has been made.
    _fade->setValue(1.0);
    connect(_fade, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

const QStringList &HymnScoreInstrumentChoice::labels()
{
    static const QStringList both{QStringLiteral("Piano"), QStringLiteral("Organ")};
    return both;
}

void HymnScoreInstrumentChoice::setState(const QSet<QString> &instruments, const QString &current)
{
    // The transport forwards every state here, including plain position updates; this return keeps
    // those from repainting or restarting the fade.
    if (instruments == _instruments && current == _current)
        return;
    _instruments = instruments;
    // Going from "Piano" to "Organ" sets the fade to 0 and runs it up, so Piano's fill falls from
    // 1 while Organ's rises from 0. A change in the available instruments alone repaints without a
    // fade.
    if (current != _current) {
        _previous = _current;
        _current = current;
        // The first choice shows at once; a change fades over.
        _fade->setValue(_previous.isEmpty() ? 1.0 : 0.0);
        if (!_previous.isEmpty())
            _fade->forward();
    }
    update();
}

QRect HymnScoreInstrumentChoice::segmentRect(int index) const
{
    const int inner = width() - 2 * kScoreChoiceInset;
    const int half = inner / 2;
    // The second segment takes the odd pixel: at width 181 the inner width is 175, so the segments
    // are 87 and 88 wide, starting at x 3 and x 90.
    return {kScoreChoiceInset + index * half, kScoreChoiceInset, index == 0 ? half : inner - half,
            height() - 2 * kScoreChoiceInset};
}

void HymnScoreInstrumentChoice::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    paintScoreControlPill(painter, QRectF(rect()));
    const QColor accent = AppColors::primary();
    for (int i = 0; i < labels().size(); ++i) {
        const QString &label = labels().at(i);
        const QRectF segment = segmentRect(i);
        const bool selected = label == _current;
        // During a change the two fills add up to 1, and the same value turns the label from its
        // muted ink to white.
        const double fill = selected ? _fade->value() : (label == _previous ? 1.0 - _fade->value() : 0.0);
        if (fill > 0.0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(accent, fill));
            painter.drawRoundedRect(segment, segment.height() / 2, segment.height() / 2);
        }
        // The label shrinks to stay on one line.
        double size = 13;
        // Steps down from 13 by half points and stops at 9 even if the text is still too wide. The
        // 12 pixels reserve 6 on either side of the label.
        while (size > 9 && QFontMetricsF(scoreChoiceFont(size)).horizontalAdvance(label) > segment.width() - 12)
            size -= 0.5;
        painter.setFont(scoreChoiceFont(size));
        QColor ink = AppColors::textMuted();
        if (!isSegmentEnabled(label))
            ink = withAlpha(ink, 0.35);
        painter.setPen(lerpColor(ink, QColor(Qt::white), fill));
        painter.drawText(segment, Qt::AlignCenter, label);
    }
}

void HymnScoreInstrumentChoice::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !_onSelect)
        return;
    for (int i = 0; i < labels().size(); ++i)
        if (segmentRect(i).contains(event->position().toPoint())) {
            // Tapping a segment without a recording is swallowed. A valid tap just reports the
            // label; _current changes when setState brings it back.
            if (isSegmentEnabled(labels().at(i)))
                _onSelect(labels().at(i));
            return;
        }
}

QString HymnScoreTransport::_fmt(qint64 ms)
{
    // Division drops the fraction, so 1999 ms reads 0:01; 75000 ms is 75 seconds and reads 1:15.
    const qint64 seconds = std::max<qint64>(0, ms / 1000);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// _actions is declared before the child widgets, so it is already filled when _choice and _speed
// take their callbacks from it.
HymnScoreTransport::HymnScoreTransport(HymnScoreTransportState state, HymnScoreTransportActions actions,
                                       QWidget *parent)
    : QWidget(parent), _actions(std::move(actions)), _slider(new ScrubSlider),
      _play(new PaintedIconButton(QSize(44, 44), {})),
      _choice(new HymnScoreInstrumentChoice(_actions.onSelectInstrument)),
      _speed(new HymnScoreSpeedButton(state.rate, _actions.onSetRate)),
      _times(new KitText({}, {.font = playbackClockFont(12.5), .colour = &AppColors::textMuted, .wrap = false}))
{
    setObjectName(QStringLiteral("HymnScoreTransport"));
    auto *column = paddedColumn(this, QMargins(4, 6, 4, 2), 4);
    column->addWidget(_slider);
    auto *row = paddedRow(nullptr, QMargins(6, 0, 6, 0), 10);
    row->addWidget(_play, 0, Qt::AlignVCenter);
    row->addWidget(_choice, 1, Qt::AlignVCenter);
    row->addWidget(_speed, 0, Qt::AlignVCenter);
    row->addWidget(_times, 0, Qt::AlignVCenter);
    column->addLayout(row);
    _slider->setOnScrub([this](qint64 ms) {
        // Seeking is ignored until a positive duration is known, as there is no timeline to map
        // the slider onto.
        if (_actions.onSeek && _state.durationMs > 0)
            _actions.onSeek(ms);
    });
    _play->setAction([this] {
        if (_actions.onToggle)
            _actions.onToggle();
    });
    _state.durationMs = -1; // so that the first state applies in full
    setState(state);
}

void HymnScoreTransport::setState(const HymnScoreTransportState &state)
{
    // Has to be worked out before _state is overwritten. A negative stored duration counts as a
    // change, which gives the play button its look on the first call even though playing is false
    // both before and after.
    const bool playingChanged = state.playing != _state.playing || _state.durationMs < 0;
    _state = state;
    if (playingChanged) {
        _play->setLook({.icon = state.playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
                        .iconSize = 28,
                        .iconColour = QColor(Qt::white),
                        .fill = AppColors::primary()});
        _play->setTip(state.playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    }
    const qint64 duration = std::max<qint64>(0, state.durationMs);
    _slider->setEnabled(duration > 0);
    // The range is kept at 1 or more, so an unknown duration still gives the slider a valid span;
    // it is disabled and set to 0 in that case.
    _slider->setRange(std::max<qint64>(1, duration));
    // While the user holds the slider, incoming positions must not pull the handle away; the clock
    // text below still updates.
    if (!_slider->isHeld())
        _slider->setValue(duration > 0 ? std::clamp<qint64>(state.positionMs, 0, duration) : 0);
    _choice->setState(state.instruments, state.currentInstrument);
    _speed->setRate(state.rate);
    _times->setText(_fmt(state.positionMs) + QStringLiteral(" / ") + _fmt(duration));
}

QString HymnScoreTransport::timesText() const { return _times->text(); }

} // namespace lectorio
