/*
 * Starts a document's narration and keeps the controls for it in step with the shared player. Both
 * the listen button and the rail player launch through one coroutine, which resolves the audio
 * queue and the artwork, then hands the player a track whose id is built from the document's id.
 * The player's change signal leads the button to compare the current track with its document and
 * show either a round listen button or a pill with stop, open and play controls. Widgets and
 * player are held by weak pointers, because either may go while a coroutine waits.
 */
#include "features/confessions/presentation/widgets/confession_narration_controls.h"

#include "features/listening/presentation/widgets/reader_rail_player.h"
#include "services/confessions/downloads/confession_audio_download_service.h"
#include "features/confessions/application/confession_track_ids.h"
#include "features/confessions/application/confession_traditions.h"
#include "features/confessions/presentation/widgets/confession_artwork.h"
#include "features/confessions/presentation/widgets/confession_emblem.h"
#include "features/confessions/presentation/widgets/confession_now_playing_sheet.h"
#include "features/confessions/presentation/widgets/confession_reader_aids.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/playback/recording_refusal.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>

namespace lectorio {

// Blank parts are skipped along with their separator: "Reformed" and "1646" give "Reformed ·
// 1646", and a missing period gives "Reformed". With neither, the result is null and not an empty
// string.
std::optional<QString> confessionNarrationSubtitle(const ConfessionDocument &document)
{
    QStringList parts;
    const std::optional<QString> tradition = ConfessionTraditions::primaryFor(document.meta);
    if (tradition && !tradition->trimmed().isEmpty())
        parts.append(tradition->trimmed());
    if (document.meta.period && !document.meta.period->trimmed().isEmpty())
        parts.append(document.meta.period->trimmed());
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" · "));
}

// The document is taken by value so that it lives in the coroutine through every wait, even if the
// caller's copy is gone. The context is both the sign that the launch is still wanted and the
// place for the refusal message.
QCoro::Task<> startConfessionNarration(QPointer<QWidget> context, ConfessionDocument document, bool preferModern,
                                       QPointer<HymnAudioPlaybackStore> player)
{
    // A document without sections has nothing to narrate and leaves the player as it was.
    if (document.sections().isEmpty())
        co_return;
    QCoro::Task<ConfessionAudioQueue> resolving =
        ConfessionAudioDownloadService::instance().resolveQueue(document, preferModern);
    const ConfessionAudioQueue queue = co_await std::move(resolving);
    const std::optional<QString> subtitle = confessionNarrationSubtitle(document);
    QCoro::Task<std::optional<QString>> artworking = resolveConfessionArtwork(document.meta.id);
    const std::optional<QString> artwork = co_await std::move(artworking);
    // Both waits above can outlast the page or the player, so they are checked only after them and
    // before the player is touched. A closed page thus starts nothing.
    if (!context || !player)
        co_return;
    // The id uses the wording the queue resolved to, which need not be the one preferred.
    QCoro::Task<std::optional<RecordingRefusal>> starting = startRecording(player, HymnTrack::confession(
        artwork, confessionTrackId(document.meta.id, queue.modern), queue.urls, subtitle, document.meta.title));
    const std::optional<RecordingRefusal> refusal = co_await std::move(starting);
    // The listener hears why nothing plays.
    if (refusal && context)
        startDetached(showSnackBar(context, recordingRefusalMessage(QStringLiteral("this narration"), *refusal)));
}

// Lays out stop, label and play or pause in one row. The pill holds no player; presses go to the
// given actions and the owner reports the state through setPlaying.
ConfessionListenPill::ConfessionListenPill(const QString &label, bool playing, Actions actions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("confession-listen-pill"));
    auto *row = paddedRow(this, QMargins(5, 5, 5, 5), 6);
    _stop = new PaintedIconButton(QSize(28, 28), {.icon = QStringLiteral("close"), .iconSize = 18,
                                                  .iconColour = AppColors::textSecondary()},
                                  actions.onStop);
    _stop->setSpokenLabel(QStringLiteral("Stop listening"));
    row->addWidget(_stop);
    auto *open = new TapSurface(actions.onOpen);
    auto *openRow = new QHBoxLayout(open);
    openRow->setContentsMargins(2, 0, 2, 0);
    auto *text = new KitText(label, {.font = kitFont(13, 700), .wrap = false});
    // Caps a long title so that the pill stays compact.
    text->setMaximumWidth(150);
    openRow->addWidget(text);
    // The spoken name adds what a press does, which the visible label alone does not tell.
    open->setAccessibleName(label + QStringLiteral(". Open full player"));
    row->addWidget(open);
    // Made with an empty look; the setPlaying call below gives it its first icon, so that call
    // must come after this.
    _playPause = new PaintedIconButton(QSize(32, 32), {}, actions.onPlayPause);
    row->addWidget(_playPause);
    setPlaying(playing);
}

// Changes only the look of the existing button, so its focus and any press in progress are kept.
void ConfessionListenPill::setPlaying(bool playing)
{
    _playPause->setLook({.icon = playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
                         .iconSize = 19, .iconColour = AppColors::background(), .fill = AppColors::text()});
}

void ConfessionListenPill::paintEvent(QPaintEvent *)
{
    // The capsule is painted on the pill itself and so lies behind the child controls.
    QPainter painter(this);
    paintConfessionAidCapsule(painter, QRectF(rect()));
}

// The signal is connected before the first sync, and that sync builds the control for whatever is
// playing already.
ConfessionListenButton::ConfessionListenButton(ConfessionDocument document, bool preferModern,
                                               HymnAudioPlaybackStore &player, QWidget *parent)
    : QWidget(parent), _document(std::move(document)), _preferModern(preferModern), _player(&player)
{
    setObjectName(QStringLiteral("ConfessionListenButton"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&player, &HymnAudioPlaybackStore::changed, this, &ConfessionListenButton::_sync);
    _sync();
}

void ConfessionListenButton::listen()
{
    // The button is the context here: if it is destroyed before the queue is resolved, the
    // narration does not start.
    startDetached(startConfessionNarration(QPointer<QWidget>(this), _document, _preferModern, _player));
}

// Runs at construction and on every player change. It swaps controls only when this document
// becomes or stops being the current track; other changes update the pill at most.
void ConfessionListenButton::_sync()
{
    // A player that is gone counts as having no track, which brings back the round button.
    const std::optional<HymnTrack> &track = _player ? _player->currentTrack() : std::nullopt;
    const bool current = track && isConfessionTrack(track->id, _document.meta.id);
    // A paused narration is still current, so the pill stays and only its icon changes.
    const bool playing = current && _player->isPlaying();
    // Play and pause change the pill in place, so a second press lands on its button.
    if (_shown && *_shown == current) {
        if (_pill)
            _pill->setPlaying(playing);
        return;
    }
    _shown = current;
    // Must be read before the old control is discarded, or the place of the keyboard focus is
    // lost.
    const bool heldKeys = focusPlaceWithin(_circle) >= 0 || focusPlaceWithin(_pill) >= 0;
    // The press that stopped or started the narration may still be running in the control replaced.
    discardWidgetLater(_circle);
    // Cleared at once although the widget is removed later, so the next sync does not reach a
    // control on its way out.
    _circle = nullptr;
    discardWidgetLater(_pill);
    _pill = nullptr;
    // The actions below hold weak pointers, since a press may come or still be running when the
    // button or the player is gone.
    QPointer<ConfessionListenButton> self(this);
    if (!current) {
        _circle = new PaintedIconButton(QSize(44, 44),
                                        {.icon = QStringLiteral("play_arrow"), .iconSize = 24,
                                         .iconColour = AppColors::background(), .fill = AppColors::primary(),
                                         .shadow = withAlpha(AppColors::primary(), 0.4)},
                                        [self] {
                                            if (self)
                                                self->listen();
                                        });
        _circle->setObjectName(QStringLiteral("confession-listen-circle"));
        _circle->setSpokenLabel(QStringLiteral("Listen"));
        layout()->addWidget(_circle);
        // The new button is given the focus only if the old control held it, so a narration ending
        // by itself does not pull the keys from elsewhere on the page.
        showNowWithFocus(_circle, heldKeys ? 0 : -1);
    } else {
        QPointer<HymnAudioPlaybackStore> player = _player;
        // The abbreviation is preferred for its length; the full title stands in when it is empty.
        const QString label =
            _document.meta.abbreviation.isEmpty() ? _document.meta.title : _document.meta.abbreviation;
        // Stop and play act on the player directly and do not alter the pill. Its change signal
        // comes back through the sync, which then updates or replaces the control.
        _pill = new ConfessionListenPill(label, playing,
                                         {.onStop = [player] { if (player) startDetached(player->stopAndClear()); },
                                          .onOpen = [self] {
                                              if (self)
                                                  startDetached(showConfessionNowPlayingSheet(self.data(), self->_document,
                                                                                              self->_player));
                                          },
                                          .onPlayPause = [player] { if (player) startDetached(player->togglePlayPause()); }});
        layout()->addWidget(_pill);
        showNowWithFocus(_pill);
        // The pill's play or pause takes the keys the circle held.
        if (heldKeys)
            _pill->playPauseButton()->setFocus(Qt::OtherFocusReason);
    }
    // The round button and the pill differ in width, so the size must follow the swap.
    adjustSize();
}

// Gives the rail player the document's title, emblem and launcher. All its callbacks hold copies
// or weak pointers, so the rail can outlive the caller's document.
ReaderRailPlayer *confessionRailPlayer(const ConfessionDocument &document, bool preferModern,
                                       HymnAudioPlaybackStore &player)
{
    QPointer<HymnAudioPlaybackStore> store(&player);
    const ConfessionMeta meta = document.meta;
    // The rail is the launcher's context: a rail gone before the queue resolved starts nothing.
    auto context = std::make_shared<QPointer<QWidget>>();
    auto *rail = new ReaderRailPlayer(
        player,
        {.isActive = [id = meta.id](const std::optional<QString> &trackId) { return isConfessionTrack(trackId, id); },
         .title = meta.title,
         .subtitle = confessionNarrationSubtitle(document),
         .artworkBuilder = [meta](int size) -> QWidget * { return new ConfessionEmblem(meta, size); },
         .onListen = [context, document, preferModern, store] {
             // The holder is read at the press, not when the action is made, and by then it points
             // to the rail.
             startDetached(startConfessionNarration(*context, document, preferModern, store));
         }});
    *context = rail;
    rail->setObjectName(QStringLiteral("ConfessionRailPlayer"));
    return rail;
}

} // namespace lectorio
