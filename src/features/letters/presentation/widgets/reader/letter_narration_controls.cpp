/*
 * Starts a letter's spoken narration and shows the controls for it: a listen button that becomes a
 * pill, a rail player and a now-playing sheet. Starting resolves the letter's audio queue and
 * hands the shared player a track whose id comes from letterTrackId. The button, the rail and the
 * anchor seek compare that id with the current track to tell whether this letter is the one
 * loaded. The button and the sheet follow the player's changed signal through their _sync methods,
 * so a press acts on the player and the look follows from its state. The player is held through
 * QPointers here, as it may go away before a control or coroutine is done with it.
 */
#include "features/letters/presentation/widgets/reader/letter_narration_controls.h"

#include "features/listening/presentation/widgets/bible_now_playing_sheet.h"
#include "features/listening/presentation/widgets/reader_rail_player.h"
#include "features/confessions/presentation/widgets/confession_narration_controls.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/playback/hymn_track.h"
#include "services/hymns/playback/recording_refusal.h"
#include "services/letters/downloads/letter_audio_download_service.h"
#include "features/letters/application/letter_reader_anchors.h"
#include "features/letters/presentation/widgets/letters_library_cards.h"
#include "services/hymns/hymn_author_portrait.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// An empty short title counts as missing. A letter with the short title "" and the title "On
// Prayer" is announced as "On Prayer".
QString letterNarrationTitle(const LetterBody &body)
{
    return body.shortTitle && !body.shortTitle->isEmpty() ? *body.shortTitle : body.title;
}

} // namespace

// The body is taken by value because the coroutine still reads it after its waits, when the
// caller's copy may be gone. Both pointers are tested after the queue is resolved, not before, as
// that wait is where they can go null. An empty queue ends the call without a message.
QCoro::Task<> startLetterNarration(QPointer<QWidget> context, LetterBody body, std::optional<QString> portraitUrl,
                                   QPointer<HymnAudioPlaybackStore> player)
{
    QCoro::Task<QStringList> resolving = LetterAudioDownloadService::instance().resolveQueue(body);
    const QStringList queue = co_await std::move(resolving);
    if (queue.isEmpty() || !context || !player)
        co_return;
    // The caller's portrait wins whenever one was passed; the lookup by author name is the
    // fallback.
    const std::optional<QString> artwork = portraitUrl ? portraitUrl : authorPortraitUrl(body.author);
    QCoro::Task<std::optional<RecordingRefusal>> starting = startRecording(
        player, HymnTrack::letter(artwork, letterTrackId(body.id), queue, body.author, letterNarrationTitle(body)));
    const std::optional<RecordingRefusal> refusal = co_await std::move(starting);
    // A returned refusal means that the recording did not start. It is reported if the widget is
    // still there to carry the snack bar.
    if (refusal && context)
        startDetached(showSnackBar(context, recordingRefusalMessage(QStringLiteral("this letter"), *refusal),
                                   std::chrono::seconds(4)));
}

// Acts just when this letter is the loaded track, so tapping through the sections of another
// letter does not disturb what is playing. It does not start a narration either.
void seekLetterAudioToAnchor(HymnAudioPlaybackStore *player, const LetterBody &body, int anchorIndex)
{
    if (!player || !player->currentTrack() || player->currentTrack()->id != letterTrackId(body.id))
        return;
    // Anchors and queue entries are numbered separately, and this list maps one to the other. With
    // indexes {0, 1, 3}, anchor 2 seeks to queue entry 3, while anchor 3 is out of range and
    // ignored.
    const QList<int> indexes = letterAnchorQueueIndexes(body);
    if (anchorIndex < 0 || anchorIndex >= indexes.size())
        return;
    startDetached(player->seekToQueueIndex(indexes[anchorIndex]));
}

// The closing _sync builds the first control; until then the layout is empty.
LetterListenButton::LetterListenButton(LetterBody body, std::optional<QString> portraitUrl,
                                       HymnAudioPlaybackStore &player, QWidget *parent)
    : QWidget(parent), _body(std::move(body)), _portraitUrl(std::move(portraitUrl)), _player(&player)
{
    setObjectName(QStringLiteral("LetterListenButton"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&player, &HymnAudioPlaybackStore::changed, this, &LetterListenButton::_sync);
    _sync();
}

void LetterListenButton::listen() { startDetached(startLetterNarration(this, _body, _portraitUrl, _player)); }

// Shows the circle while another track or none is loaded, and the pill while this letter is,
// paused or not. The controls are replaced only when that answer changes; a player that has gone
// away counts as no track.
void LetterListenButton::_sync()
{
    const std::optional<HymnTrack> &track = _player ? _player->currentTrack() : std::nullopt;
    const bool current = track && track->id == letterTrackId(_body.id);
    const bool playing = current && _player->isPlaying();
    // Play and pause change the pill in place, so a second press lands on its button.
    if (_shown && *_shown == current) {
        // The circle looks the same whatever the player does, so the pill alone needs an update
        // here.
        if (_pill)
            _pill->setPlaying(playing);
        return;
    }
    _shown = current;
    // Keyboard focus has to be read before the old control is discarded, as it is lost with it.
    // The answer is used further down to put the focus on the replacement.
    const bool heldKeys = focusPlaceWithin(_circle) >= 0 || focusPlaceWithin(_pill) >= 0;
    // The press that stopped or started the narration may still be running in the control replaced.
    discardWidgetLater(_circle);
    // The pointer is cleared at once although the widget lives on for a moment, so that the next
    // _sync does not discard it a second time.
    _circle = nullptr;
    discardWidgetLater(_pill);
    _pill = nullptr;
    QPointer<LetterListenButton> self(this);
    if (!current) {
        _circle = new PaintedIconButton(QSize(40, 40),
                                        {.icon = QStringLiteral("play_arrow"), .iconSize = 22,
                                         .iconColour = AppColors::background(), .fill = AppColors::primary(),
                                         .shadow = withAlpha(AppColors::primary(), 0.4)},
                                        [self] {
                                            if (self)
                                                self->listen();
                                        });
        _circle->setObjectName(QStringLiteral("letter-listen-circle"));
        _circle->setSpokenLabel(QStringLiteral("Listen"));
        layout()->addWidget(_circle);
        showNowWithFocus(_circle, heldKeys ? 0 : -1);
    } else {
        // Stop and play or pause need the player alone, so their callbacks hold it directly.
        // Opening the sheet needs this button as its host and goes through the guarded self.
        QPointer<HymnAudioPlaybackStore> player = _player;
        _pill = new ConfessionListenPill(letterNarrationTitle(_body), playing,
                                         {.onStop = [player] { if (player) startDetached(player->stopAndClear()); },
                                          .onOpen = [self] {
                                              if (self)
                                                  startDetached(showLetterNowPlayingSheet(self.data(), self->_player));
                                          },
                                          .onPlayPause = [player] { if (player) startDetached(player->togglePlayPause()); }});
        _pill->setObjectName(QStringLiteral("letter-listen-pill"));
        layout()->addWidget(_pill);
        showNowWithFocus(_pill);
        // The pill's play or pause takes the keys the circle held.
        if (heldKeys)
            _pill->playPauseButton()->setFocus(Qt::OtherFocusReason);
    }
    // Circle and pill differ in width, so the button resizes itself before announcing the new
    // shape. Updates that return early above do not emit. The first call comes from the
    // constructor, before anyone can have connected.
    adjustSize();
    emit reshaped();
}

// Builds the rail from copies of the letter's data, so its callbacks do not depend on the body
// reference after this function returns.
ReaderRailPlayer *letterRailPlayer(const LetterBody &body, const std::optional<QString> &portraitUrl,
                                   const std::optional<QString> &tradition, HymnAudioPlaybackStore &player)
{
    QPointer<HymnAudioPlaybackStore> store(&player);
    // The listen callback needs the rail as its host, but it is written before the rail exists. It
    // therefore captures a shared slot that is filled in after construction and read at the tap.
    // The slot holds a QPointer, so it neither owns the rail nor dangles once the rail is deleted.
    auto context = std::make_shared<QPointer<QWidget>>();
    // Carries just the fields set here and exists for the artwork builder, which makes a mark from
    // it at whatever size it is asked for.
    Letter mark;
    mark.id = body.id;
    mark.author = body.author;
    mark.title = body.title;
    mark.tradition = tradition.value_or(QString());
    auto *rail = new ReaderRailPlayer(
        player,
        {.isActive = [id = letterTrackId(body.id)](const std::optional<QString> &trackId) { return trackId == id; },
         .title = letterNarrationTitle(body),
         .subtitle = body.author,
         .artworkBuilder = [mark, portraitUrl](int size) -> QWidget * { return new LetterMark(mark, size, false, portraitUrl); },
         .onListen = [context, body, portraitUrl, store] {
             startDetached(startLetterNarration(*context, body, portraitUrl, store));
         }});
    *context = rail;
    rail->setObjectName(QStringLiteral("LetterRailPlayer"));
    return rail;
}

// Lays out the sheet with empty texts and a play icon; the _sync at the end fills them from the
// player. The buttons act on the player, and the labels change when its changed signal comes back.
LetterNowPlayingSheet::LetterNowPlayingSheet(HymnAudioPlaybackStore &player, std::function<void()> close, QWidget *parent)
    : QWidget(parent), _player(&player), _close(std::move(close)), _body(new QWidget(this)),
      _speed(new NowPlayingCircleButton([this] { openPlayerSpeedSheet(this, _player); })),
      _title(new KitText({}, {.font = kitFont(20, 800), .wrap = false})),
      _author(new KitText({}, {.font = kitFont(14), .colour = &AppColors::textMuted, .wrap = false})),
      _scrubber(new ReaderRailScrubber(seekingPlayer(&player)))
{
    setObjectName(QStringLiteral("LetterNowPlayingSheet"));
    auto *outer = flushColumn(this);
    outer->addWidget(_body);
    auto *column = paddedColumn(_body, QMargins(20, 10, 20, 16), 0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    titleRow->addWidget(_speed, 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(_title);
    titles->addWidget(_author);
    titleRow->addLayout(titles, 1);
    titleRow->addSpacing(44);
    column->addLayout(titleRow);
    column->addSpacing(16);
    column->addWidget(_scrubber);
    column->addSpacing(8);
    QPointer<HymnAudioPlaybackStore> target(&player);
    // Makes the tap handler for a given step, so both skip buttons share one piece of code:
    // seekBy(-10) gives a handler that moves ten seconds back, seekBy(10) one that moves ten
    // forward. The handler holds its own guarded pointer to the player.
    const auto seekBy = [target](int seconds) {
        return [target, seconds] {
            if (target)
                startDetached(target->seekBy(std::chrono::seconds(seconds)));
        };
    };
    auto *transport = new QHBoxLayout;
    transport->setSpacing(24);
    transport->addStretch(1);
    transport->addWidget(new PaintedIconButton(QSize(48, 48), {.icon = QStringLiteral("replay_10"), .iconSize = 32,
                                                               .iconColour = AppColors::text()},
                                               seekBy(-10)));
    _playPause = new PaintedIconButton(QSize(64, 64), {.icon = QStringLiteral("play_arrow"), .iconSize = 34,
                                                       .iconColour = AppColors::background(), .fill = AppColors::primary()},
                                       [target] {
                                           if (target)
                                               startDetached(target->togglePlayPause());
                                       });
    transport->addWidget(_playPause);
    transport->addWidget(new PaintedIconButton(QSize(48, 48), {.icon = QStringLiteral("forward_10"), .iconSize = 32,
                                                               .iconColour = AppColors::text()},
                                               seekBy(10)));
    transport->addStretch(1);
    column->addLayout(transport);
    connect(&player, &HymnAudioPlaybackStore::changed, this, &LetterNowPlayingSheet::_sync);
    _sync();
}

QString LetterNowPlayingSheet::speedText() const { return _speed->text(); }
QString LetterNowPlayingSheet::titleText() const { return _title->text(); }

// Runs on each changed signal of the player. It tests the kind of the track, not its id, so the
// sheet stays open and shows the new title when one letter follows another.
void LetterNowPlayingSheet::_sync()
{
    const std::optional<HymnTrack> track = _player ? _player->currentTrack() : std::nullopt;
    // The kind is read only if there is a track, thanks to the order of the two tests. The early
    // return matters, because the lines below use the track and the player without testing them; a
    // missing player gives no track and so takes this way out.
    if (closeNowPlayingSheetWhenGone(!track || track->kind != QStringLiteral("letter"), *this, *_body, _closing, _close))
        return;
    _speed->setText(listeningSpeedText(_player->speed()));
    _title->setText(track->title);
    _author->setText(track->author.value_or(QString()));
    // Hidden when empty, so that a track without an author leaves no blank line under the title.
    _author->setVisible(!track->author.value_or(QString()).isEmpty());
    _scrubber->setTimes(_player->position(), _player->duration());
    // Changes the icon on a copy of the current look, which keeps the size and colours given in
    // the constructor.
    PaintedIconLook look = _playPause->look();
    look.icon = _player->isPlaying() ? QStringLiteral("pause") : QStringLiteral("play_arrow");
    _playPause->setLook(look);
}

// Completes when the sheet has closed. Nothing is shown if the host or the player is already gone
// at the call.
QCoro::Task<> showLetterNowPlayingSheet(QPointer<QWidget> context, QPointer<HymnAudioPlaybackStore> player)
{
    if (!context || !player)
        co_return;
    std::function<QWidget *(ModalSheet &)> builder = [player](ModalSheet &sheet) -> QWidget * {
        // The close callback is kept by the sheet's content, so it refers to the modal sheet
        // through a guarded pointer and does nothing once that is gone.
        const QPointer<ModalSheet> owner(&sheet);
        return new LetterNowPlayingSheet(*player, [owner] {
            if (owner)
                owner->close();
        });
    };
    QCoro::Task<std::optional<QVariant>> shown = showModalBottomSheet(context, std::move(builder), {.topRadius = 24});
    co_await std::move(shown);
}

} // namespace lectorio
