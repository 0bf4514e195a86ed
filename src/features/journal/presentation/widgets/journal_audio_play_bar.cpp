/*
 * Shows one journal entry's recording as a button, a slider and a time line, all worked out from
 * the shared player's state. The player's change signal leads to follow(), which redraws every
 * part, while taps and slider moves go out to the player and come back through that signal. If
 * another track is current, a tap first has a playback address signed and then starts this entry's
 * track. That wait can outlast the bar, so the coroutine holds guarded pointers and its own copy
 * of the entry.
 */
#include "features/journal/presentation/widgets/journal_audio_play_bar.h"

#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/journal/application/journal_audio_service.h"
#include "features/journal/presentation/widgets/journal_transcript_view.h"
#include "shared/widgets/controls/scrub_slider.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kPlayBarButton = 38;

// A filled disc that carries either an icon or the spinning ring, not both.
class JournalPlayBarButton final : public TapSurface {
public:
    explicit JournalPlayBarButton(std::function<void()> onTap, QWidget *parent = nullptr)
        : TapSurface(std::move(onTap), parent), _ring(new LoadingRing(this, 16, 2))
    {
        setObjectName(QStringLiteral("journal-play-bar-button"));
        setFixedSize(kPlayBarButton, kPlayBarButton);
        _ring->setColour(Qt::white);
        _ring->setFixedSize(18, 18);
        _ring->move((kPlayBarButton - _ring->width()) / 2, (kPlayBarButton - _ring->height()) / 2);
        _ring->hide();
    }
    // Loading empties the icon, so icon() is empty and paintEvent leaves the disc bare under the
    // ring; the accessible name still follows the icon passed in. The name hides QWidget::show()
    // for callers holding this type.
    void show(const QString &icon, bool loading)
    {
        _icon = loading ? QString() : icon;
        _ring->setVisible(loading);
        setAccessibleName(icon == QLatin1String("pause") ? QStringLiteral("Pause") : QStringLiteral("Play"));
        update();
    }
    [[nodiscard]] const QString &icon() const { return _icon; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::primary());
        painter.drawEllipse(QRectF(rect()));
        if (!_icon.isEmpty())
            paintIcon(painter, QRectF(rect()).adjusted(9, 9, -9, -9), _icon, std::nullopt, Qt::white, 20);
    }

private:
    LoadingRing *_ring;
    QString _icon = QStringLiteral("play_arrow");
};

} // namespace

QString journalPlayTime(std::chrono::milliseconds time)
{
    // Cut to whole seconds, with negative times as zero. For example 7,509,000 ms is 7509 s: 2
    // hours, 125 % 60 = 5 minutes and 9 seconds, so "2:05:09"; 59,999 ms is still "0:59".
    const qint64 seconds = std::max<qint64>(0, time.count() / 1000);
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds / 60 % 60;
    const QString secondsText = QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (hours == 0)
        return QString::number(minutes) + QLatin1Char(':') + secondsText;
    return QString::number(hours) + QLatin1Char(':') + QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'))
           + QLatin1Char(':') + secondsText;
}

JournalAudioPlayBar::JournalAudioPlayBar(JournalEntry entry, HymnAudioPlaybackStore &player, QWidget *parent)
    : QWidget(parent), _entry(std::move(entry)), _player(&player)
{
    setObjectName(QStringLiteral("JournalAudioPlayBar"));
    auto *outer = flushRow(this);
    auto *card = new DecoratedBox([] {
        return BoxDecoration{.color = AppColors::surface(), .borderColor = AppColors::border(), .radii = CornerRadii::all(14)};
    });
    outer->addWidget(card);
    auto *row = paddedRow(card, QMargins(10, 8, 14, 8), 10);
    // The callbacks hold a guarded pointer, so one that runs after the bar is gone does nothing.
    QPointer<JournalAudioPlayBar> self(this);
    _button = new JournalPlayBarButton([self] {
        if (self)
            startDetached(self->playPause());
    });
    row->addWidget(_button);
    _slider = new ScrubSlider([self](qint64 value) {
        if (self && self->_player)
            startDetached(self->_player->seek(std::chrono::milliseconds(value)));
    });
    row->addWidget(_slider, 1);
    _time = new KitText(QString(), {.font = kitFont(11, 600), .colour = [] { return AppColors::textSecondary(); },
                                    .wrap = false, .alignment = Qt::AlignRight | Qt::AlignVCenter});
    _time->setObjectName(QStringLiteral("journal-play-bar-time"));
    row->addWidget(_time);
    connect(&player, &HymnAudioPlaybackStore::changed, this, &JournalAudioPlayBar::follow);
    // Sets the first state, as the signal fires only on a later change.
    follow();
}

// The cast holds because the constructor makes _button as a JournalPlayBarButton and nothing
// replaces it.
QString JournalAudioPlayBar::buttonIcon() const { return static_cast<JournalPlayBarButton *>(_button)->icon(); }

QString JournalAudioPlayBar::timeText() const { return _time->text(); }

// Reads everything afresh from the player, so it can run at any time and in any number. With
// another track current, or the player gone, the bar rests at position zero with a play icon and a
// disabled slider.
void JournalAudioPlayBar::follow()
{
    const bool current = _player && _player->isCurrentTrack(journalTrackId(_entry.id));
    const bool playing = current && _player->isPlaying();
    // The entry's stored length serves until the player reports one of its own for this track.
    std::chrono::milliseconds length(_entry.durationMs.value_or(0));
    if (current && _player->duration().count() > 0)
        length = _player->duration();
    const std::chrono::milliseconds position = current ? _player->position() : std::chrono::milliseconds(0);
    // A slider being dragged is left alone, or each tick would pull it back to the playing
    // position; the time text keeps moving.
    if (!_slider->isHeld()) {
        // An unknown length of 0 still gives a range of 1, with the value held at 0. A position
        // past the end is clamped: 61,000 of 60,000 ms shows as 60,000.
        _slider->setRange(std::max<qint64>(1, length.count()));
        _slider->setValue(length.count() == 0 ? 0 : std::clamp<qint64>(position.count(), 0, length.count()));
    }
    _slider->setEnabled(current);
    const QString text = journalPlayTime(position) + QStringLiteral(" / ") + journalPlayTime(length);
    // Ticks within the same second give the same text, which needs no new layout.
    if (text != _time->text())
        _time->setText(text);
    static_cast<JournalPlayBarButton *>(_button)->show(playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
                                                       _loading);
}

void JournalAudioPlayBar::setLoading(bool loading)
{
    _loading = loading;
    follow();
}

QCoro::Task<> JournalAudioPlayBar::playPause()
{
    QPointer<JournalAudioPlayBar> self(this);
    QPointer<HymnAudioPlaybackStore> player = _player;
    if (!player)
        co_return;
    // This recording is already in the player, so it is toggled without signing a new address.
    if (player->isCurrentTrack(journalTrackId(_entry.id))) {
        QCoro::Task<> toggling = player->togglePlayPause();
        co_await std::move(toggling);
        co_return;
    }
    const std::optional<QString> path = _entry.audioObjectPath();
    // Without a stored object there is nothing to sign, and while a load runs further taps are
    // dropped, so two starts don't overlap.
    if (!path || _loading)
        co_return;
    // Copied before the waits: the bar may be destroyed during them, and the track is then still
    // built from this copy.
    const JournalEntry entry = _entry;
    setLoading(true);
    bool failed = false;
    // Starts as true, so that a player gone before the start isn't reported as a refusal.
    bool started = true;
    try {
        QCoro::Task<QUrl> signing = JournalAudioService::instance().signedPlaybackUrl(*path);
        const QUrl address = co_await std::move(signing);
        if (player) {
            QCoro::Task<bool> starting = player->playTrack(journalTrack(entry, address));
            started = co_await std::move(starting);
        }
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    // Loading ends before either message, so the button works again after a failure too.
    self->setLoading(false);
    if (failed)
        startDetached(showSnackBar(self.data(), kJournalRecordingLoadFailed, std::chrono::milliseconds(4000)));
    else if (!started)
        startDetached(showSnackBar(self.data(), journalPlaybackRefusal(player), std::chrono::milliseconds(4000)));
}

} // namespace lectorio
