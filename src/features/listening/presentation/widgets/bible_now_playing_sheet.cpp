/*
 * Mirrors the player into widgets and sends presses back to it. A press does not alter the widgets
 * itself: it starts a player call or a route change, and the `changed` signal of the player or the
 * cursor runs `_sync`, which reads everything again and gives the controls fresh callbacks.
 * `showBibleNowPlayingSheet` is the way in and builds the sheet only if the read-aloud page does
 * not take over. Player, cursor and router may be null; the text service may not once a Bible
 * track is current.
 */
#include "features/listening/presentation/widgets/bible_now_playing_sheet.h"

#include "features/listening/application/bible_audio_cursor_controller.h"
#include "features/listening/application/bible_now_playing.h"
#include "features/listening/presentation/widgets/bible_read_aloud_page.h"
#include "features/listening/presentation/widgets/reader_rail_player.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/playback_speed_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {

QString listeningSpeedText(double speed, const QString &suffix) { return playbackSpeedNumber(speed) + suffix; }

namespace {

PaintedIconLook controlLook(const QString &icon, bool enabled, std::optional<QString> label = {}, bool mirrored = false)
{
    return {.icon = icon,
            .iconSize = 30,
            .iconColour = enabled ? AppColors::textSecondary() : AppColors::textMuted(),
            .label = std::move(label),
            .mirrored = mirrored};
}

// The action also decides the colour: an empty function gives the muted look, so a button without
// an action cannot look active.
void setControl(PaintedIconButton *button, const QString &icon, const std::function<void()> &action,
                std::optional<QString> label = {}, bool mirrored = false)
{
    button->setAction(action);
    button->setLook(controlLook(icon, bool(action), std::move(label), mirrored));
}

// Zero means unknown, whether an id is missing, the book has no metadata or the lookup throws. The
// exception must stop here because the caller runs inside a signal handler; a zero merely
// withholds the next-chapter button.
int chapterCountOf(const BibleJsonService &text, const BibleNowPlaying &playing)
{
    if (playing.bookId.isEmpty() || playing.translation.isEmpty())
        return 0;
    try {
        const auto meta = text.getBookMeta(playing.bookId, playing.translation);
        return meta ? meta->chapterCount : 0;
    } catch (const std::exception &) {
        return 0;
    }
}

} // namespace

NowPlayingCircleButton::NowPlayingCircleButton(std::function<void()> action, QWidget *parent)
    : QWidget(parent), _button(new PaintedIconButton(QSize(48, 48), {}, std::move(action), this))
{
    setFixedSize(48, 48);
    // The button was created with an empty look, so this call gives it its first face until the
    // real speed arrives.
    setText(QStringLiteral("1x"));
}

void NowPlayingCircleButton::setText(const QString &text)
{
    _text = text;
    _button->setLook({.iconSize = 13, .iconColour = AppColors::text(), .fill = AppColors::surfaceLight(),
                      .outline = AppColors::border(), .label = text});
    // The face shows just "1.25x"; the spoken label adds what the number is about.
    _button->setSpokenLabel(QStringLiteral("Playback speed, ") + text);
}

BibleNowPlayingControls::BibleNowPlayingControls(QWidget *parent)
    : QWidget(parent), _previous(new PaintedIconButton(QSize(52, 52), {})),
      _back(new PaintedIconButton(QSize(52, 52), {})), _play(new PaintedIconButton(QSize(68, 68), {})),
      _ahead(new PaintedIconButton(QSize(52, 52), {})), _next(new PaintedIconButton(QSize(52, 52), {}))
{
    _previous->setTip(QStringLiteral("Previous chapter"));
    _back->setTip(QStringLiteral("Back 15 seconds"));
    _ahead->setTip(QStringLiteral("Ahead 15 seconds"));
    _next->setTip(QStringLiteral("Next chapter"));
    auto *row = paddedRow(this, QMargins(16, 0, 16, 0), 0);
    // One stretch before each button and one after the last make six equal gaps around the five
    // buttons, at any width.
    for (PaintedIconButton *button : {_previous, _back, _play, _ahead, _next}) {
        row->addStretch(1);
        row->addWidget(button);
    }
    row->addStretch(1);
}

// Replaces all five actions together, so none from an earlier chapter stays behind. An empty
// chapter action is how the caller says there is no chapter on that side.
void BibleNowPlayingControls::setState(State state)
{
    setControl(_previous, QStringLiteral("skip_previous"), state.previousChapter);
    setControl(_back, QStringLiteral("replay"), state.back, QStringLiteral("15"));
    // Both skips share one icon and the label "15"; the mirrored flag alone turns it into the
    // forward one.
    setControl(_ahead, QStringLiteral("replay"), state.ahead, QStringLiteral("15"), true);
    setControl(_next, QStringLiteral("skip_next"), state.nextChapter);
    // Set apart from `setControl` because this button has its own fill and size and is not muted.
    _play->setAction(state.playPause);
    _play->setLook({.icon = state.playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
                    .iconSize = 36,
                    .iconColour = AppColors::background(),
                    .fill = AppColors::primary()});
    _play->setSpokenLabel(state.playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
}

// Builds the widgets once; later updates only change their contents. Everything sits inside
// `_body`, so hiding that one widget blanks the sheet while it waits to be closed.
BibleNowPlayingSheet::BibleNowPlayingSheet(BibleListeningServices services, std::function<void()> close,
                                           QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _close(std::move(close)), _body(new QWidget(this)),
      _speed(new NowPlayingCircleButton([this] { _openSpeedSheet(); })),
      _title(new KitText({}, {.font = kitFont(18, 800), .colour = &AppColors::text, .wrap = false})),
      _verse(new KitText({}, {.font = kitFont(13, 500), .colour = &AppColors::textSecondary, .wrap = false})),
      _scrubber(new ReaderRailScrubber([this](std::chrono::milliseconds at) {
          // A plain callback cannot await, so the seek is started and left to finish by itself.
          if (_services.player)
              startDetached(_services.player->seek(at));
      })),
      _controls(new BibleNowPlayingControls)
{
    setObjectName(QStringLiteral("BibleNowPlayingSheet"));
    auto *outer = flushColumn(this);
    outer->addWidget(_body);
    auto *column = paddedColumn(_body, QMargins(20, 0, 20, 20), 14);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(14);
    titleRow->addWidget(_speed);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(_title);
    titles->addWidget(_verse);
    titleRow->addLayout(titles, 1);
    auto *note = new PaintedIconButton(QSize(48, 48), {.icon = QStringLiteral("music_note"), .iconSize = 22,
                                                       .iconColour = AppColors::textSecondary(),
                                                       .fill = AppColors::surfaceLight(),
                                                       .outline = AppColors::border()},
                                       [] {});
    titleRow->addWidget(note);
    column->addLayout(titleRow);
    column->addWidget(_scrubber);
    column->addWidget(_controls);

    // With `this` as context, the connection ends when the sheet is destroyed, even though the
    // player lives on.
    if (_services.player)
        connect(_services.player, &HymnAudioPlaybackStore::changed, this, [this] { _sync(); });
    if (_services.cursor)
        connect(_services.cursor, &BibleAudioCursorController::changed, this, [this] { _sync(); });
    // The signals tell only of later changes, so the first state is read by hand. If no Bible
    // track is current, this already schedules the close.
    _sync();
}

QString BibleNowPlayingSheet::titleText() const { return _title->text(); }
QString BibleNowPlayingSheet::verseText() const { return _verse->text(); }

// The body hides at once but the close waits for the event loop, because this can run from the
// sheet's constructor or from a player signal, where destroying the sheet would pull it from under
// the running code. `closing` belongs to the caller and must last as long as the sheet.
bool closeNowPlayingSheetWhenGone(bool gone, QWidget &sheet, QWidget &body, bool &closing,
                                  std::function<void()> close)
{
    body.setVisible(!gone);
    // exchange() sets the flag and returns its old value, so repeated signals after the track is
    // gone schedule a single close. While the recording is there, the short circuit leaves the
    // flag alone. With the sheet as the timer's context, the call is dropped if the sheet dies
    // first.
    if (gone && !std::exchange(closing, true))
        QTimer::singleShot(0, &sheet, [close = std::move(close)] {
            if (close)
                close();
        });
    return gone;
}

// Redraws the whole sheet from the player. It runs for each change of player or cursor, so it must
// stay cheap and must not itself change the player.
void BibleNowPlayingSheet::_sync()
{
    // A missing player and a track of another kind both end as none, so past the early return both
    // `playing` and the player can be dereferenced.
    const std::optional<BibleNowPlaying> playing = _services.player ? bibleNowPlaying(*_services.player) : std::nullopt;
    if (closeNowPlayingSheetWhenGone(!playing, *this, *_body, _closing, _close))
        return;
    HymnAudioPlaybackStore &player = *_services.player;
    _chapterCount = chapterCountOf(*_services.text, *playing);
    _speed->setText(listeningSpeedText(player.speed()));
    _title->setText(playing->title + QLatin1Char(' ') + QString::number(playing->chapter));
    const std::optional<int> verse = _services.cursor ? _services.cursor->activeVerse() : std::nullopt;
    _verse->setText(verse ? QStringLiteral("Verse %1").arg(*verse) : QStringLiteral(" "));
    _scrubber->setTimes(player.position(), player.duration());

    // The callbacks below stay in the buttons after this method returns, so they hold guarded
    // pointers: once the player or router is destroyed, a press does nothing.
    QPointer<HymnAudioPlaybackStore> target = &player;
    QPointer<Router> router = _services.router;
    // Captures `playing` by value, so the route uses the book and translation seen in this pass;
    // the next pass replaces the callback.
    const auto goTo = [router, playing](int chapter) -> std::function<void()> {
        return [router, chapter, playing] {
            if (router)
                router->go(bibleChapterLocation(playing->bookId, chapter, playing->translation));
        };
    };
    const auto seekBy = [target](std::chrono::milliseconds offset) {
        return [target, offset] { if (target) startDetached(target->seekBy(offset)); };
    };
    // In a book of 21 chapters, chapter 1 gets no previous action and a next to 2, while chapter
    // 21 gets a previous to 20 and no next. With a count of 0 there is no next, but previous still
    // works, as it needs only the chapter number.
    _controls->setState(
        {.playing = player.isPlaying(),
         .previousChapter = router && playing->chapter > 1 ? goTo(playing->chapter - 1) : std::function<void()>{},
         .back = seekBy(std::chrono::seconds(-15)),
         .playPause = [target] { if (target) startDetached(target->togglePlayPause()); },
         .ahead = seekBy(std::chrono::seconds(15)),
         .nextChapter = router && _chapterCount >= 1 && playing->chapter < _chapterCount ? goTo(playing->chapter + 1)
                                                                                        : std::function<void()>{}});
}

// The player is tested twice because the speed sheet stays open for a while: once to read the
// starting speed, and again when a speed is chosen, since the player may be gone by then.
void openPlayerSpeedSheet(QWidget *context, QPointer<HymnAudioPlaybackStore> player)
{
    if (!player)
        return;
    startDetached(showPlaybackSpeedSheet(context, [player](double speed) {
        if (player)
            startDetached(player->setSpeed(speed));
    }, player->speed()));
}

void BibleNowPlayingSheet::_openSpeedSheet() { openPlayerSpeedSheet(this, _services.player); }

// The parameters are taken by value because the coroutine outlives the caller's expression: it
// stays suspended while the sheet is open, and references could dangle.
QCoro::Task<> showBibleNowPlayingSheet(QPointer<QWidget> context, BibleListeningServices services)
{
    // The null test comes first, so the read-aloud check gets a live context. A true answer means
    // that page has taken over and no sheet is built.
    if (!context || openBibleReadAloudIfBookPose(context, services))
        co_return;
    std::function<QWidget *(ModalSheet &)> builder = [services](ModalSheet &sheet) -> QWidget * {
        // The close callback runs in a later event-loop turn, when the modal sheet may already
        // have been dismissed, hence the guarded pointer.
        const QPointer<ModalSheet> owner(&sheet);
        return new BibleNowPlayingSheet(services, [owner] {
            if (owner)
                owner->close();
        });
    };
    // Waits for the sheet to close; its result carries nothing needed here.
    const std::optional<QVariant> closed = co_await showModalBottomSheet(context, std::move(builder));
    Q_UNUSED(closed);
}

} // namespace lectorio
