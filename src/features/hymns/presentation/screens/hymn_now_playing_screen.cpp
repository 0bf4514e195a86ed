/*
 * Hosts the playing hymn's sheet and transport, and rebuilds its column of widgets when the layout
 * for the window changes. An optional launch runs first, behind a loading ring; store changes are
 * ignored until it settles. After that the store drives the page: a current track keeps it open,
 * and losing the track closes it. Score changes and full-screen changes force a rebuild, while
 * verse changes and plain resizes refresh the sheet in place when the layout stays the same.
 */
#include "features/hymns/presentation/screens/hymn_now_playing_screen.h"

#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/application/hymn_playback_launcher.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "features/hymns/application/hymn_score_sync.h"
#include "features/hymns/presentation/now_playing/hymn_assistant_launcher.h"
#include "features/hymns/presentation/now_playing/hymn_now_playing_controls.h"
#include "features/hymns/presentation/now_playing/hymn_now_playing_meta_bar.h"
#include "features/hymns/presentation/now_playing/hymn_now_playing_sheet.h"
#include "features/hymns/presentation/now_playing/hymn_now_playing_transport_state.h"
#include "features/hymns/presentation/now_playing/hymn_scrub_row.h"
#include "features/hymns/presentation/screens/hymn_sheet_reader_screen.h"
#include "features/hymns/presentation/widgets/hymn_play_or_toggle.h"
#include "features/hymns/presentation/widgets/hymn_sheet_fullscreen.h"
#include "shared/navigation/router.h"
#include "services/bible/translation_ids.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// With no page beneath this one there is nothing to pop to, so the hymn list takes its place.
void closeNowPlayingRoute(Router &router)
{
    if (router.canPop())
        router.pop();
    else
        router.go(QStringLiteral("/hymns"));
}

// The id asked for may match either the hymn or the track itself; in both cases the launch is
// skipped and playback goes on undisturbed.
bool isCurrentHymn(const HymnAudioPlaybackStore &player, const QString &hymnId)
{
    const std::optional<HymnTrack> &track = player.currentTrack();
    return track && (track->hymnId == hymnId || track->id == hymnId);
}

} // namespace

// A square window counts as portrait. At 800 by 500 the page is compact, with its transport below
// the sheet, and full screen moves that transport into the header because the width reaches 560.
// At 1200 by 800 outside full screen it is not compact and shows the meta bar.
HymnNowPlayingLayout HymnNowPlayingLayout::of(QSize window, bool fullscreen)
{
    const bool landscape = window.width() > window.height();
    HymnNowPlayingLayout layout;
    layout.compact = fullscreen || (landscape && std::min(window.width(), window.height()) < 600);
    layout.headerTransport = fullscreen && landscape && window.width() >= 560;
    layout.topBar = !fullscreen;
    layout.metaBar = !layout.compact;
    return layout;
}

HymnNowPlayingTopBar::HymnNowPlayingTopBar(Router &router, QWidget *parent)
    : QWidget(parent), _collapse(new PaintedIconButton(QSize(44, 44), {.icon = QStringLiteral("keyboard_arrow_down"),
                                                                       .iconSize = 30,
                                                                       .iconColour = AppColors::text()}))
{
    setObjectName(QStringLiteral("HymnNowPlayingTopBar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 2);
    row->addWidget(_collapse);
    row->addWidget(new KitText(QStringLiteral("Now Playing"), {.font = kitFont(13, 700),
                                                               .colour = &AppColors::textSecondary,
                                                               .wrap = false,
                                                               .alignment = Qt::AlignCenter}),
                   1);
    // As wide as the button on the left, so the title is centred on the bar and not just in the
    // space that remains.
    row->addSpacing(44);
    _collapse->setTip(QStringLiteral("Collapse"));
    Router *target = &router;
    _collapse->setAction([target] { closeNowPlayingRoute(*target); });
}

HymnNowPlayingScreen::HymnNowPlayingScreen(std::optional<QString> play, std::optional<QString> instrument,
                                           Router &router, HymnAudioPlaybackStore &player,
                                           HymnPreferencesStore &preferences, ConnectivityStore &connectivity,
                                           QWidget *parent)
    : QWidget(parent), _router(router), _player(&player), _instrument(std::move(instrument)), _preferences(&preferences),
      _connectivity(connectivity),
      _follow(new HymnScoreSync(player, {}, {}, this)),
      _sheetFullscreen(new HymnSheetFullscreen(this, [this] { _relayout(true); }))
{
    setObjectName(QStringLiteral("HymnNowPlayingScreen"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    connect(&player, &HymnAudioPlaybackStore::changed, this, &HymnNowPlayingScreen::_onStore);
    // A new score may swap the ring for the sheet or back, so it forces a rebuild; a new verse
    // only needs new inputs.
    connect(_follow, &HymnScoreSync::scoreChanged, this, [this] { _relayout(true); });
    connect(_follow, &HymnScoreSync::verseChanged, this, [this] { _relayout(); });
    if (play && !play->isEmpty() && !isCurrentHymn(player, *play)) {
        // Set before the first _relayout below, so that the page opens with the ring, and before
        // the launch, so that a store without a track is not taken for stopped playback.
        _launching = true;
        // After the page is in place: the launch may replace or close it.
        const QPointer<HymnNowPlayingScreen> self(this);
        const QString hymnId = *play;
        deferCall(this, [self, hymnId] { startDetached(_launch(self, hymnId)); });
    }
    _relayout(true);
}

HymnNowPlayingScreen::~HymnNowPlayingScreen()
{
    // The full-screen helper restores the window as it goes with this screen.
}

// A hymn that cannot be played opens its reader in place of this screen, or says why not and closes.
QCoro::Task<> HymnNowPlayingScreen::_launch(QPointer<HymnNowPlayingScreen> self, QString hymnId)
{
    // The function is static and holds the screen weakly, since the screen can be destroyed during
    // either wait. After each co_await, self must be tested before any member is touched.
    std::optional<RecordingRefusal> refused;
    try {
        QCoro::Task<std::optional<RecordingRefusal>> playing =
            HymnPlaybackLauncher::playById(hymnId, self->_instrument, self->_player);
        refused = co_await std::move(playing);
    } catch (...) {
        qWarning().noquote() << "[NowPlaying]" << hymnId << "not played:" << describeException(std::current_exception());
        // A failure is turned into a refusal, so it takes the same road as a hymn that cannot be
        // played. The handler only records it, because co_await is not allowed inside a catch
        // block.
        refused = RecordingRefusal{.block = RecordingBlock::notOnServer};
    }
    if (!self)
        co_return;
    if (!refused) {
        self->_launching = false;
        // Changes that came during the launch were ignored, so the store is looked at once more;
        // if the track has already gone, the page closes now.
        self->_onStore();
        co_return;
    }
    QPointer<Router> router(&self->_router);
    QCoro::Task<bool> reading = openHymnReaderInstead(router, hymnId, true, std::nullopt, refused->block);
    const bool opened = co_await std::move(reading);
    if (!self || opened)
        co_return;
    self->_launching = false;
    showHymnAudioUnavailable(self->window(), *refused);
    // Marked before leaving, so that a store change on the way out cannot queue a second close.
    self->_closing = true;
    closeNowPlayingRoute(self->_router);
}

void HymnNowPlayingScreen::_onStore()
{
    if (!_player || _launching)
        return;
    if (_player->currentTrack()) {
        // The bar is null in compact layouts and when the page was built without a track.
        // Otherwise it moves to the new hymn without a rebuild.
        if (_metaBar)
            _metaBar->setHymnId(_player->currentTrack()->hymnId);
        return;
    }
    // Playback stopped: leave full screen, then close once after this turn.
    if (_closing)
        return;
    // Set before the deferred call, since further store changes may arrive before it runs.
    _closing = true;
    setFullscreen(false);
    QPointer<HymnNowPlayingScreen> self(this);
    deferCall(this, [self] {
        if (self)
            self->_close();
    });
}

void HymnNowPlayingScreen::_close() { closeNowPlayingRoute(_router); }

bool HymnNowPlayingScreen::fullscreen() const { return _sheetFullscreen->fullscreen(); }

void HymnNowPlayingScreen::setFullscreen(bool fullscreen)
{
    if (fullscreen == this->fullscreen())
        return;
    // Key events go to the focused widget, so the page takes the focus for Escape to reach
    // keyPressEvent.
    if (fullscreen)
        setFocus();
    _sheetFullscreen->setFullscreen(fullscreen);
}

void HymnNowPlayingScreen::resizeEvent(QResizeEvent *) { _relayout(); }

void HymnNowPlayingScreen::keyPressEvent(QKeyEvent *event)
{
    const bool back = event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back;
    if (back && fullscreen()) {
        setFullscreen(false);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HymnNowPlayingScreen::_askAssistant()
{
    if (_player && _player->currentTrack())
        startDetached(askAssistantAboutHymn(this, *_player->currentTrack()));
}

// The widget comes back without a parent: the caller owns it until it is placed in a layout. Null
// means there is no player or no current track, and callers must allow for that.
QWidget *HymnNowPlayingScreen::_buildTransport(bool compact)
{
    if (!_player || !_player->currentTrack())
        return nullptr;
    if (!compact) {
        auto *controls = new HymnNowPlayingControls(_connectivity);
        followPlayer(*controls, _player);
        return controls;
    }
    auto *row = new HymnScrubRow;
    QPointer<HymnAudioPlaybackStore> player = _player;
    // The row is the connection's context, so the connection ends when a rebuild deletes the row,
    // and the bare row pointer in the lambda is never used after that.
    connect(player, &HymnAudioPlaybackStore::changed, row, [row, player] { row->setState(transportStateOf(player)); });
    // The signal reports only later changes, so the row is filled once by hand.
    row->setState(transportStateOf(player));
    return row;
}

// Gathers the sheet's inputs first, then either hands them to the sheet already shown or tears the
// column down and builds it again. Force is for changes that the layout comparison cannot see,
// such as a score that has finished loading.
void HymnNowPlayingScreen::_relayout(bool force)
{
    const QSize windowSize = window() ? window()->size() : size();
    const HymnNowPlayingLayout layout = HymnNowPlayingLayout::of(windowSize, fullscreen());
    const std::optional<HymnTrack> track = _player ? _player->currentTrack() : std::nullopt;
    const std::optional<QString> artwork = _player ? nowPlayingArtworkFile(*_player) : std::nullopt;
    QPointer<HymnNowPlayingScreen> self(this);
    HymnNowPlayingSheetInputs inputs{.svg = _follow->score().svg,
                                     .map = _follow->score().map,
                                     .lyrics = _follow->score().lyrics,
                                     .artworkFile = artwork,
                                     .cursor = _follow->cursor(),
                                     .verse = _follow->verse(),
                                     .verseCount = _follow->verseCount(),
                                     .ask = [self] { if (self) self->_askAssistant(); },
                                     .toggleFullscreen = [self] { if (self) self->setFullscreen(!self->fullscreen()); },
                                     .fullscreen = fullscreen()};
    // Left empty otherwise, which tells the sheet that its header carries no transport.
    if (layout.headerTransport)
        inputs.transport = [self]() -> QWidget * { return self ? self->_buildTransport(true) : nullptr; };
    // Going from 1200 by 800 to 1100 by 800 gives an equal layout, so the sheet survives along
    // with the view picked on it. The sheet is null while the ring is shown, hence the test.
    if (_built && !force && layout == _layout) {
        if (_sheet)
            _sheet->setInputs(std::move(inputs));
        return;
    }
    _built = true;
    _layout = layout;
    // The cast holds because the constructor installs a QVBoxLayout and nothing here replaces it.
    // The local variable hides the layout() method, so this-> is needed.
    auto *column = static_cast<QVBoxLayout *>(this->layout());
    // takeAt only detaches an item and deletes neither it nor its widget, so both are deleted
    // here. The member pointers into the old column are cleared straight after, because the build
    // below may leave some of them unset.
    while (QLayoutItem *item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    _topBar = nullptr;
    _sheet = nullptr;
    _transport = nullptr;
    _metaBar = nullptr;
    if (layout.topBar) {
        _topBar = new HymnNowPlayingTopBar(_router);
        column->addWidget(_topBar);
    }
    _sheetArea = new QWidget;
    auto *area = new QVBoxLayout(_sheetArea);
    const int margin = fullscreen() ? 4 : 12;
    area->setContentsMargins(margin, margin, margin, layout.headerTransport ? margin : 4);
    // The sheet waits for both the launch and the score; until then sheet() returns null.
    if (_launching || _follow->loading()) {
        area->addWidget(new LoadingRing(), 0, Qt::AlignCenter);
    } else if (_preferences) {
        _sheet = new HymnNowPlayingSheet(*_preferences, std::move(inputs));
        area->addWidget(_sheet);
    }
    column->addWidget(_sheetArea, 1);
    if (layout.metaBar && track) {
        _metaBar = new HymnNowPlayingMetaBar(track->hymnId, _router);
        column->addWidget(_metaBar);
    }
    if (!layout.headerTransport) {
        _transport = _buildTransport(layout.compact);
        // Without a track there is no transport, and no holder is added, so its margins leave no
        // empty strip.
        if (_transport) {
            auto *holder = new QWidget;
            auto *margins = new QVBoxLayout(holder);
            margins->setContentsMargins(layout.compact ? 8 : 20, layout.compact ? 0 : 6, layout.compact ? 8 : 20,
                                        layout.compact ? 4 : 16);
            margins->addWidget(_transport);
            column->addWidget(holder);
        }
    }
}

} // namespace lectorio
