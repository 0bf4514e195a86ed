/*
 * Builds the rail card from two child views, one idle and one now playing, and shows the one that
 * fits the player. Each change signal from the store runs _sync, which asks the document's
 * isActive about the current track, refreshes the playing view through _syncPlaying, and on a
 * switch starts a height animation. The start height, target height and animation value together
 * give sizeHint, while _place lays the visible view inside the padding. Control goes the other way
 * through callbacks that hold a QPointer to the store and start its operations detached.
 */
#include "features/listening/presentation/widgets/reader_rail_player.h"

#include "features/listening/presentation/widgets/reader_rail_transport.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "platform/motion_preference.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/controls/scrub_slider.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kViewSwitch{200};
constexpr QMargins kRailCardPadding{14, 14, 14, 12};

// The full-width "Listen" button of the idle view.
class RailListenButton final : public TapSurface {
public:
    explicit RailListenButton(std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        setObjectName(QStringLiteral("ReaderRailListen"));
        // The icon's 20 pixels plus 10 above and 10 below fix the button at 40.
        setFixedHeight(20 + 2 * 10);
        setSemantics(this, QStringLiteral("Listen"), true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isPressed() ? AppColors::primaryDark() : AppColors::primary());
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
        const QFont font = kitFont(13, 700);
        const double label = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Listen"));
        // Centres icon, gap and label as one group: in a 232-wide button with a 40-wide label the
        // group is 66 wide and starts at 83.
        const double start = (width() - (20 + 6 + label)) / 2;
        paintIcon(painter, QRectF(start, (height() - 20) / 2.0, 20, 20), QStringLiteral("play_arrow"), std::nullopt,
                  AppColors::background(), 20);
        painter.setPen(AppColors::background());
        painter.setFont(font);
        // The 26 skips the icon and its gap; the 2 extra pixels give the measured label some slack
        // against clipping.
        painter.drawText(QRectF(start + 26, 0, label + 2, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         QStringLiteral("Listen"));
    }
};

// The block is returned without a parent and gets one from the layout it is added to. An absent or
// empty subtitle adds no label, so no blank line or spacing is left for it.
QWidget *titleBlock(const ReaderRailDocument &document, double size, bool center)
{
    auto *block = new QWidget;
    auto *column = flushColumn(block, 3);
    const Qt::Alignment align = (center ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
    column->addWidget(new KitText(document.title, {.font = kitFont(size, 800), .colour = &AppColors::text,
                                                   .maxLines = 2, .lineHeight = 1.2, .alignment = align}));
    if (document.subtitle && !document.subtitle->isEmpty())
        column->addWidget(new KitText(*document.subtitle, {.font = kitFont(12), .colour = &AppColors::textMuted,
                                                           .wrap = false, .alignment = align}));
    return block;
}

// Runs once for each view, at 44 and at 96, so a builder has to hand out a new widget on each call
// and never null. Without a builder an empty square keeps the layout's shape.
QWidget *railArtwork(const ReaderRailDocument &document, int size)
{
    QWidget *art = document.artworkBuilder ? document.artworkBuilder(size) : new QWidget;
    art->setFixedSize(size, size);
    return art;
}

} // namespace

// The QPointer is captured by value and clears itself when the store is destroyed, so the callback
// may outlive the store and then does nothing.
std::function<void(ReaderRailScrubber::Duration)> seekingPlayer(QPointer<HymnAudioPlaybackStore> player)
{
    return [player](ReaderRailScrubber::Duration at) {
        if (player)
            startDetached(player->seek(at));
    };
}

// The slider reports plain milliseconds, which are wrapped as Duration before they reach seek. An
// empty seek, the default, turns the slider's callback into a no-op.
ReaderRailScrubber::ReaderRailScrubber(std::function<void(Duration)> seek, QWidget *parent)
    : QWidget(parent),
      _slider(new ScrubSlider([seek](qint64 ms) { if (seek) seek(Duration(ms)); })),
      _position(new KitText(QStringLiteral("00:00"), {.font = playbackClockFont(), .colour = &AppColors::textMuted, .wrap = false})),
      _duration(new KitText(QStringLiteral("00:00"), {.font = playbackClockFont(), .colour = &AppColors::textMuted, .wrap = false,
                                                      .alignment = Qt::AlignRight | Qt::AlignTop}))
{
    auto *column = flushColumn(this, 0);
    column->addWidget(_slider);
    auto *times = new QHBoxLayout;
    times->setContentsMargins(4, 0, 4, 0);
    times->addWidget(_position, 1);
    times->addWidget(_duration, 1);
    // The two clock labels were created without a parent; adding their row to the column is what
    // makes them children of this widget.
    column->addLayout(times);
}

void ReaderRailScrubber::setTimes(Duration position, Duration duration)
{
    // A duration of zero still gives a range of 1, so the slider never gets an empty range.
    const qint64 maximum = std::max<qint64>(1, duration.count());
    _slider->setRange(maximum);
    // While the slider is held, playback must not pull it away from the pointer. The clock texts
    // below go on following the player.
    if (!_slider->isHeld())
        _slider->setValue(position.count());
    _position->setText(playbackClockText(position));
    _duration->setText(playbackClockText(duration));
}

QString ReaderRailScrubber::positionText() const { return _position->text(); }
QString ReaderRailScrubber::durationText() const { return _duration->text(); }

ReaderRailPlayer::ReaderRailPlayer(HymnAudioPlaybackStore &player, ReaderRailDocument document, QWidget *parent)
    : QWidget(parent), _player(&player), _document(std::move(document)), _idle(new QWidget(this)),
      _playing(new QWidget(this)), _resize(new AnimationController(kViewSwitch, this))
{
    setObjectName(QStringLiteral("ReaderRailPlayer"));
    // The fixed vertical policy makes the surrounding layout take the height from sizeHint, which
    // is how the animation resizes the card.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _idle->setObjectName(QStringLiteral("reader-rail-player-idle"));
    _playing->setObjectName(QStringLiteral("reader-rail-player-active"));

    auto *idle = flushColumn(_idle, 0);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(railArtwork(_document, 44), 0, Qt::AlignTop);
    head->addWidget(titleBlock(_document, 13, false), 1);
    idle->addLayout(head);
    idle->addSpacing(12);
    _listen = new RailListenButton([this] { if (_document.onListen) _document.onListen(); });
    idle->addWidget(_listen);

    auto *playing = flushColumn(_playing, 0);
    auto *top = new QHBoxLayout;
    top->setSpacing(0);
    top->addWidget(new KitText(QStringLiteral("NOW PLAYING"),
                               {.font = kitFont(10.5, 800, 0.8), .colour = &AppColors::textMuted, .wrap = false}),
                   1, Qt::AlignVCenter);
    _close = new PaintedIconButton(QSize(26, 26), {.icon = QStringLiteral("close"), .iconSize = 16,
                                                   .iconColour = AppColors::textMuted()},
                                   [this] { if (_player) startDetached(_player->stopAndClear()); });
    _close->setSpokenLabel(QStringLiteral("Stop listening"));
    top->addWidget(_close);
    playing->addLayout(top);
    playing->addSpacing(8);
    playing->addWidget(railArtwork(_document, 96), 0, Qt::AlignHCenter);
    playing->addSpacing(12);
    playing->addWidget(titleBlock(_document, 15, true));
    // The 8 pixels above the line belong to the row itself, so hiding the row removes that gap
    // too.
    _sectionRow = new QWidget;
    auto *section = paddedRow(_sectionRow, QMargins(0, 8, 0, 0), 5);
    section->addStretch(1);
    section->addWidget(new KitIcon(QStringLiteral("equalizer"), 13, &AppColors::primary));
    _section = new KitText({}, {.font = kitFont(12, 600), .colour = &AppColors::textSecondary, .wrap = false});
    section->addWidget(_section);
    section->addStretch(1);
    playing->addWidget(_sectionRow);
    playing->addSpacing(6);
    _scrubber = new ReaderRailScrubber(seekingPlayer(_player));
    playing->addWidget(_scrubber);
    playing->addSpacing(2);
    _transport = new ReaderRailTransport;
    playing->addWidget(_transport);

    connect(&player, &HymnAudioPlaybackStore::changed, this, [this] { _sync(); });
    // Each animation step changes sizeHint, so the parent layout has to be told to ask again and
    // the visible view has to be placed anew.
    connect(_resize, &AnimationController::valueChanged, this, [this] { updateGeometry(); _place(); });
    // Has to come last: it uses the section row, scrubber and transport built above, and it picks
    // the first view to show.
    _sync();
}

// isHidden looks only at the row's own flag, so the text is still reported while the whole card is
// not on screen.
QString ReaderRailPlayer::sectionText() const { return _sectionRow->isHidden() ? QString() : _section->text(); }

void ReaderRailPlayer::_sync()
{
    if (!_player)
        return;
    const auto &track = _player->currentTrack();
    // Without an isActive callback the card stays idle. With no current track the callback is
    // still asked, with an empty id.
    const bool active = _document.isActive && _document.isActive(track ? std::optional(track->id) : std::nullopt);
    // Comes before any measuring, because it decides whether the section line shows and so how
    // tall the playing view is.
    if (active)
        _syncPlaying();
    // Most changes end here, with no switch of view. The _synced test lets the first run through
    // even when idle, where active already equals the initial false and both views would otherwise
    // stay shown with no target height.
    if (_synced && active == _showsPlaying)
        return;
    const bool first = !_synced;
    _synced = true;
    // Takes the card's present height, so a switch during a running animation continues from where
    // the card stands.
    _fromHeight = height();
    _showsPlaying = active;
    _idle->setVisible(!active);
    _playing->setVisible(active);
    _toHeight = _heightOf(active ? _playing : _idle);
    if (first || MotionPreference::instance().animationsDisabled()) {
        _resize->setValue(1);
    } else {
        // Restarted only after both heights and the shown view are set, since valueChanged leads
        // back into sizeHint and _place.
        _resize->setValue(0);
        _resize->animateTo(1, motionDuration(kViewSwitch), easeOutCubicCurve());
    }
    updateGeometry();
    _place();
}

void ReaderRailPlayer::_syncPlaying()
{
    HymnAudioPlaybackStore &player = *_player;
    const int count = player.currentTrack() ? int(player.currentTrack()->sources.size()) : 0;
    // An index past the end is pulled back: 5 in a queue of 3 becomes 2. The empty queue is
    // handled apart because clamp needs its upper bound not to lie below the lower one.
    const int index = count == 0 ? 0 : std::clamp(player.queueIndex(), 0, count - 1);
    _sectionRow->setVisible(count > 1);
    _section->setText(QStringLiteral("Section %1 of %2").arg(index + 1).arg(count));
    _scrubber->setTimes(player.position(), player.duration());
    QPointer<HymnAudioPlaybackStore> target = _player;
    // These two build the button actions, each with its own copy of the guarded pointer. They are
    // rebuilt on each refresh, as the section targets depend on the current index.
    const auto seekBy = [target](std::chrono::milliseconds offset) {
        return [target, offset] { if (target) startDetached(target->seekBy(offset)); };
    };
    const auto toSection = [target](int section) {
        return [target, section] { if (target) startDetached(target->seekToQueueIndex(section)); };
    };
    // An empty function marks a missing section. With 3 sections at index 0, previous is empty and
    // next goes to 1; with none, both are empty.
    _transport->setState({.playing = player.isPlaying(),
                          .back = seekBy(std::chrono::seconds(-10)),
                          .forward = seekBy(std::chrono::seconds(10)),
                          .playPause = [target] { if (target) startDetached(target->togglePlayPause()); },
                          .previousSection = index >= 1 ? toSection(index - 1) : std::function<void()>{},
                          .nextSection = index < count - 1 ? toSection(index + 1) : std::function<void()>{}});
    // Applies only when the playing view is already shown and at rest. During a switch _sync
    // measures the view itself right after this call.
    if (_showsPlaying && _synced && _resize->value() >= 1.0) {
        // The section line comes and goes with the track.
        const int wanted = _heightOf(_playing);
        if (wanted != _toHeight) {
            // With the animation value at 1, sizeHint returns the target itself, so the card takes
            // the new height at once.
            _toHeight = wanted;
            updateGeometry();
            _place();
        }
    }
}

int ReaderRailPlayer::_heightOf(QWidget *view) const
{
    // Measures at the width left inside the padding: a 260-wide card leaves 232. The floor of 1
    // covers a card narrower than its padding. The result includes the 14 above and 12 below.
    const int inner = std::max(1, width() - kRailCardPadding.left() - kRailCardPadding.right());
    const int height = view->hasHeightForWidth() ? view->heightForWidth(inner) : view->sizeHint().height();
    return height + kRailCardPadding.top() + kRailCardPadding.bottom();
}

QSize ReaderRailPlayer::sizeHint() const
{
    const double t = _resize->value();
    // With no start height recorded the target serves as both ends. Otherwise the value blends
    // them: from 120 to 300 at 0.5 gives 210.
    const int from = _fromHeight > 0 ? _fromHeight : _toHeight;
    return {260, int(std::lround(from + (_toHeight - from) * t))};
}

void ReaderRailPlayer::resizeEvent(QResizeEvent *)
{
    const int wanted = _heightOf(_showsPlaying ? _playing : _idle);
    // A new width can rewrap the title and change the height. Resizes made by a running animation
    // leave the target alone. The height depends on width only, so the resize this causes finds
    // nothing more to change.
    if (wanted != _toHeight && _resize->value() >= 1.0) {
        _toHeight = wanted;
        updateGeometry();
    }
    _place();
}

// The view gets its full target height even while the card is shorter; Qt clips children to their
// parent, so a growing card uncovers it.
void ReaderRailPlayer::_place()
{
    QWidget *view = _showsPlaying ? _playing : _idle;
    const QRect inner = rect().marginsRemoved(kRailCardPadding);
    // Anchored at the top: the view keeps its own height while the card grows or shrinks around it.
    view->setGeometry(inner.left(), inner.top(), inner.width(), _toHeight - kRailCardPadding.top() - kRailCardPadding.bottom());
    update();
}

void ReaderRailPlayer::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surface());
    // The half-pixel inset keeps the whole 1-pixel border inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

} // namespace lectorio
